/*
 * Reads and stores one text in the user's keyring, keyed by an application id and an origin. A
 * read runs on its own thread and shares a PendingRead with the main loop. The thread fills it in,
 * wakes any waiter and queues a turn on the main loop; whichever of that turn and waitForRead
 * comes first hands over the answer, and the other finds nothing left to do. Writes need no
 * thread, as libsecret completes them through the main loop in onStored.
 */
#include "gtk/GtkSecretStore.h"

#include <condition_variable>
#include <mutex>

#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"

namespace quorla::glib {
QUORLA_GLIB_DELETER(SecretValue, secret_value_unref)
}  // namespace quorla::glib

namespace quorla::gtk {
namespace {

constexpr const char* applicationAttribute = "application";
constexpr const char* originAttribute = "origin";

// Without a session bus GIO would try to start one for the thread: nothing answers there.
bool sessionBusNamed() {
    // Being set is enough here; whether anything answers at the address is left to the search
    // itself.
    if (g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
        return true;
    }
    // GIO falls back to this socket in the runtime directory when the variable is unset, so its
    // presence counts as a bus too.
    const glib::GUniquePtr<char> socket(g_build_filename(g_get_user_runtime_dir(), "bus", nullptr));
    return g_file_test(socket.get(), G_FILE_TEST_EXISTS);
}

using Outcome = SecretStorePort::Reading::Outcome;

SecretStorePort::Reading unavailable(const std::string& problem) {
    return {Outcome::unavailable, "", problem};
}

}  // namespace

// What the reading thread and the main loop share; either may be the last to let go.
struct GtkSecretStore::PendingRead {
    // A reference of its own, given back in the destructor, so the schema stays valid for the
    // thread even after the store has dropped its own.
    SecretSchema* schema;
    std::string applicationId;
    std::string origin;
    std::function<void(Reading)> done;
    std::mutex mutex;
    std::condition_variable ended;
    // Set together with reading under the mutex; reading means nothing while this is false.
    bool finished = false;
    Reading reading;

    ~PendingRead() { secret_schema_unref(schema); }

    // On the main loop, once: the first of waitForRead and the thread's own turn.
    void answer() {
        std::function<void(Reading)> answering;
        Reading given;
        {
            const std::lock_guard lock(mutex);
            // Two cases end here: waitForRead ran out of patience before the thread ended, or the
            // answer has already been given.
            if (!finished || !done) {
                return;
            }
            // A moved-from std::function has no specified state, so done is cleared explicitly;
            // its emptiness is what marks the answer as given.
            answering = std::move(done);
            done = nullptr;
            given = std::move(reading);
        }
        // Called with the mutex released: a callback that came back into waitForRead would
        // otherwise lock the same mutex twice and hang.
        answering(std::move(given));
    }
};

// The schema name and both attributes identify the item, so changing any of them makes items
// stored earlier impossible to find. For an id org.example.App the schema is
// org.example.App.Cookies.
GtkSecretStore::GtkSecretStore(const std::string& applicationId, const std::string& origin)
    : applicationId_(applicationId),
      origin_(origin),
      schema_(secret_schema_new((applicationId + ".Cookies").c_str(), SECRET_SCHEMA_NONE,
                                applicationAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING,
                                originAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr)),
      cancellable_(glib::GObjectRef<GCancellable>::adopt(g_cancellable_new())) {}

GtkSecretStore::~GtkSecretStore() {
    // Stops a write still under way. Its onStored is given only the callback, not the store, so it
    // can run after this object is gone.
    g_cancellable_cancel(cancellable_.get());
    secret_schema_unref(schema_);
}

void GtkSecretStore::read(std::function<void(Reading)> done) {
    // With no bus the answer comes before read returns and reading_ is not set, so a waitForRead
    // that follows a first such read returns at once.
    if (!sessionBusNamed()) {
        done(unavailable("there is no session bus"));
        return;
    }
    // The thread works only on this shared copy of the id, origin and schema, never on the store
    // itself, which may be destroyed while the keyring is still asking the user.
    reading_ = std::make_shared<PendingRead>();
    reading_->schema = secret_schema_ref(schema_);
    reading_->applicationId = applicationId_;
    reading_->origin = origin_;
    reading_->done = std::move(done);
    // Nobody joins the thread, so its handle is dropped at once. The heap-held shared_ptr carries
    // one share of the state into it, and runRead deletes that holder.
    g_thread_unref(
        g_thread_new("quorla-keyring", runRead, new std::shared_ptr<PendingRead>(reading_)));
}

gpointer GtkSecretStore::runRead(gpointer data) {
    const std::unique_ptr<std::shared_ptr<PendingRead>> owned(
        static_cast<std::shared_ptr<PendingRead>*>(data));
    const std::shared_ptr<PendingRead> pending = *owned;
    Reading reading;
    glib::GUniquePtr<GError> error;
    // A locked keyring is asked to unlock, which the desktop does with a prompt of its own.
    GList* items = secret_password_search_sync(
        pending->schema,
        static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr,
        glib::GOutPtr(error), applicationAttribute, pending->applicationId.c_str(), originAttribute,
        pending->origin.c_str(), nullptr);
    // An error and an empty result are kept apart: the first means the keyring could not be asked,
    // the second that it holds no such item.
    if (error) {
        reading = unavailable(error->message);
    } else if (items == nullptr) {
        reading = {Outcome::absent, "", ""};
    } else {
        // Only the first match is read. A null value without an error means the item came back
        // without its secret.
        const glib::GUniquePtr<SecretValue> value(secret_retrievable_retrieve_secret_sync(
            SECRET_RETRIEVABLE(items->data), nullptr, glib::GOutPtr(error)));
        const char* text = value ? secret_value_get_text(value.get()) : nullptr;
        if (!value) {
            reading = unavailable(error ? error->message : "the keyring stayed locked");
        } else {
            // Something else than text under our name is no jar: read as none.
            reading = {Outcome::found, text != nullptr ? text : "", ""};
        }
    }
    // The list owns its items, so it is freed only after the secret has been taken from the first
    // one; freeing a null list does nothing.
    g_list_free_full(items, g_object_unref);
    {
        // The result is stored before finished is set, both under the lock, so whoever sees
        // finished also sees the whole reading.
        const std::lock_guard lock(pending->mutex);
        pending->reading = std::move(reading);
        pending->finished = true;
    }
    pending->ended.notify_all();
    // Queued even if waitForRead is about to answer, since the thread cannot know; answer sorts
    // that out. The source holds its own share of the state, and its destroy function frees it.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer shared) -> gboolean {
            (*static_cast<std::shared_ptr<PendingRead>*>(shared))->answer();
            return G_SOURCE_REMOVE;
        },
        new std::shared_ptr<PendingRead>(pending),
        [](gpointer shared) { delete static_cast<std::shared_ptr<PendingRead>*>(shared); });
    return nullptr;
}

void GtkSecretStore::waitForRead(std::chrono::milliseconds patience) {
    if (!reading_) {
        return;
    }
    {
        std::unique_lock lock(reading_->mutex);
        // The predicate covers a thread that ended before the wait began, as well as wake-ups
        // without cause.
        reading_->ended.wait_for(lock, patience, [this] { return reading_->finished; });
    }
    // After a timeout this does nothing and the callback stays in place for the thread's turn on
    // the main loop.
    reading_->answer();
}

void GtkSecretStore::write(const std::string& text,
                           std::function<void(std::optional<std::string>)> done) {
    const std::string label = "Quorla Studio sign-in for " + origin_;
    // libsecret replaces an item with the same attributes, so repeated writes keep one item. The
    // callback moves to the heap because the call returns before the keyring has answered;
    // onStored takes it back and frees it.
    secret_password_store(
        schema_, SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), cancellable_.get(),
        onStored, new std::function<void(std::optional<std::string>)>(std::move(done)),
        applicationAttribute, applicationId_.c_str(), originAttribute, origin_.c_str(), nullptr);
}

void GtkSecretStore::onStored(GObject*, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<std::function<void(std::optional<std::string>)>> done(
        static_cast<std::function<void(std::optional<std::string>)>*>(data));
    glib::GUniquePtr<GError> error;
    if (secret_password_store_finish(result, glib::GOutPtr(error))) {
        (*done)(std::nullopt);
    } else {
        (*done)(std::string(error ? error->message : "the keyring refused"));
    }
}

}  // namespace quorla::gtk
