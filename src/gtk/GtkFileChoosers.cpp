#include "gtk/GtkFileChoosers.h"

#include <utility>

#include "glib/GObjectRef.h"
#include "glib/GOutPtr.h"
#include "glib/GUniquePtr.h"
#include "gtk/SignalConnection.h"

namespace quorla::gtk {
namespace {

// Gives nothing for a null file and also for one without a local path, such as a file on a remote
// location that is not mounted.
std::optional<std::string> pathOf(GFile* file) {
    if (file == nullptr) {
        return std::nullopt;
    }
    const glib::GUniquePtr<char> path(g_file_get_path(file));
    return path ? std::optional<std::string>(path.get()) : std::nullopt;
}

// Files without a local path are left out, so three chosen files of which one is remote give two
// paths. A null model gives an empty list.
std::vector<std::string> pathsOf(GListModel* files) {
    std::vector<std::string> paths;
    for (guint i = 0; files != nullptr && i < g_list_model_get_n_items(files); ++i) {
        // The model returns a new reference to the item, which is adopted here and so released
        // after each round.
        const auto file = glib::GObjectRef<GFile>::adopt(G_FILE(g_list_model_get_item(files, i)));
        if (auto path = pathOf(file.get())) {
            paths.push_back(std::move(*path));
        }
    }
    return paths;
}

#if GTK_CHECK_VERSION(4, 10, 0)
// GTK's file dialog answers through a callback that may come after the window (and these
// choosers) went: it finds its request again through a weak reference, or nothing.
struct Chooser {
    glib::GObjectRef<GtkFileDialog> dialog;
    glib::GObjectRef<GCancellable> cancellable;
    // What the dialog was asked for, to read its answer the same way.
    bool folders = false;
    bool multiple = false;
};
#else
// GTK 4.8 has only the native chooser, which answers through its "response" signal.
struct Chooser {
    glib::GObjectRef<GtkFileChooserNative> native;
    // Dropped with the request, so no handler is left pointing at it.
    std::vector<SignalConnection> connections;
};
#endif

}  // namespace

struct GtkFileChoosers::Request {
    // Usable as long as the request is in requests_, because the owner's destructor takes every
    // request off that list.
    GtkFileChoosers* owner = nullptr;
    std::string kind;
    // Only one of the two is set, by open() or by save(), and finish() calls the one it finds.
    OpenDone openDone;
    SaveDone saveDone;
    Chooser chooser;
};

// A page's file input leaves its window free to be closed over the chooser, as a page's other
// dialogs do; choosing where a download goes holds the window.
bool GtkFileChoosers::holdsWindow(const Request& request) {
    return request.kind != "open";
}

#if GTK_CHECK_VERSION(4, 10, 0)

void GtkFileChoosers::open(const DialogPort::OpenPanel& panel, OpenDone done) {
    Request& request = add("open");
    request.openDone = std::move(done);
    request.chooser.dialog = glib::GObjectRef<GtkFileDialog>::adopt(gtk_file_dialog_new());
    request.chooser.cancellable = glib::GObjectRef<GCancellable>::adopt(g_cancellable_new());
    // Copied because the answer comes after open() has returned, when panel may be gone. If
    // directories is set, folders are chosen and not files.
    request.chooser.folders = panel.directories;
    request.chooser.multiple = panel.multiple;
    gtk_file_dialog_set_title(request.chooser.dialog.get(),
                              panel.directories ? "Choose a Folder" : "Choose Files");
    show(request);
}

void GtkFileChoosers::save(const DialogPort::SavePanel& panel, SaveDone done) {
    Request& request = add("save");
    request.saveDone = std::move(done);
    request.chooser.dialog = glib::GObjectRef<GtkFileDialog>::adopt(gtk_file_dialog_new());
    request.chooser.cancellable = glib::GObjectRef<GCancellable>::adopt(g_cancellable_new());
    gtk_file_dialog_set_title(request.chooser.dialog.get(), "Save Download");
    // Without a folder the dialog starts wherever GTK decides.
    if (panel.folder) {
        const auto folder =
            glib::GObjectRef<GFile>::adopt(g_file_new_for_path(panel.folder->c_str()));
        gtk_file_dialog_set_initial_folder(request.chooser.dialog.get(), folder.get());
    }
    gtk_file_dialog_set_initial_name(request.chooser.dialog.get(), panel.suggestedName.c_str());
    // The dialog always lets the user make a folder to save into.
    show(request);
}

void GtkFileChoosers::show(Request& request) {
    GtkFileDialog* dialog = request.chooser.dialog.get();
    gtk_file_dialog_set_modal(dialog, holdsWindow(request));
    auto* weak = new std::weak_ptr<Request>(requests_.back());
    const auto finished = [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<std::weak_ptr<Request>> owner(
            static_cast<std::weak_ptr<Request>*>(data));
        auto* fileDialog = GTK_FILE_DIALOG(source);
        glib::GUniquePtr<GError> error;
        std::optional<std::vector<std::string>> paths;
        const auto pending = owner->lock();
        if (!pending) {
            return;  // answered as cancelled when its window went
        }
        if (pending->kind == "save") {
            const auto file = glib::GObjectRef<GFile>::adopt(
                gtk_file_dialog_save_finish(fileDialog, result, glib::GOutPtr(error)));
            if (auto path = pathOf(file.get())) {
                paths = std::vector<std::string>{std::move(*path)};
            }
        } else if (pending->chooser.multiple) {
            const auto files = glib::GObjectRef<GListModel>::adopt(
                pending->chooser.folders ? gtk_file_dialog_select_multiple_folders_finish(
                                               fileDialog, result, glib::GOutPtr(error))
                                         : gtk_file_dialog_open_multiple_finish(
                                               fileDialog, result, glib::GOutPtr(error)));
            if (files) {
                paths = pathsOf(files.get());
            }
        } else {
            const auto file = glib::GObjectRef<GFile>::adopt(
                pending->chooser.folders
                    ? gtk_file_dialog_select_folder_finish(fileDialog, result, glib::GOutPtr(error))
                    : gtk_file_dialog_open_finish(fileDialog, result, glib::GOutPtr(error)));
            if (auto path = pathOf(file.get())) {
                paths = std::vector<std::string>{std::move(*path)};
            }
        }
        // GTK 4.18's chooser behind the portal still looks up the chosen folder when the
        // answer comes; freed at once, it would be looked up for a chooser that is gone.
        // The answer, which holds it, is kept until the next one or until the window goes.
        pending->owner->lastAnswer_ = glib::GObjectRef<GObject>::ref(G_OBJECT(result));
        pending->owner->finish(*pending, std::move(paths));
    };
    GCancellable* cancellable = request.chooser.cancellable.get();
    if (request.kind == "save") {
        gtk_file_dialog_save(dialog, parent_, cancellable, finished, weak);
    } else if (request.chooser.folders && request.chooser.multiple) {
        gtk_file_dialog_select_multiple_folders(dialog, parent_, cancellable, finished, weak);
    } else if (request.chooser.folders) {
        gtk_file_dialog_select_folder(dialog, parent_, cancellable, finished, weak);
    } else if (request.chooser.multiple) {
        gtk_file_dialog_open_multiple(dialog, parent_, cancellable, finished, weak);
    } else {
        gtk_file_dialog_open(dialog, parent_, cancellable, finished, weak);
    }
}

// GTK still calls back for a cancelled dialog, but the request has left requests_ by then, so no
// second answer is given. For a dialog that has already answered, cancelling changes nothing.
void GtkFileChoosers::close(Request& request) {
    // A chooser still on screen goes with its window.
    g_cancellable_cancel(request.chooser.cancellable.get());
}

#else

void GtkFileChoosers::open(const DialogPort::OpenPanel& panel, OpenDone done) {
    Request& request = add("open");
    request.openDone = std::move(done);
    // GTK choosers pick files or folders, not both: a folder input gets folders.
    request.chooser.native = glib::GObjectRef<GtkFileChooserNative>::adopt(
        gtk_file_chooser_native_new(panel.directories ? "Choose a Folder" : "Choose Files", parent_,
                                    panel.directories ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                      : GTK_FILE_CHOOSER_ACTION_OPEN,
                                    "_Open", "_Cancel"));
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(request.chooser.native.get()),
                                         panel.multiple);
    show(request);
}

void GtkFileChoosers::save(const DialogPort::SavePanel& panel, SaveDone done) {
    Request& request = add("save");
    request.saveDone = std::move(done);
    request.chooser.native =
        glib::GObjectRef<GtkFileChooserNative>::adopt(gtk_file_chooser_native_new(
            "Save Download", parent_, GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel"));
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(request.chooser.native.get());
    gtk_file_chooser_set_create_folders(chooser, panel.canCreateFolders);
    if (panel.folder) {
        const auto folder =
            glib::GObjectRef<GFile>::adopt(g_file_new_for_path(panel.folder->c_str()));
        gtk_file_chooser_set_current_folder(chooser, folder.get(), nullptr);
    }
    gtk_file_chooser_set_current_name(chooser, panel.suggestedName.c_str());
    show(request);
}

void GtkFileChoosers::show(Request& request) {
    GtkNativeDialog* chooser = GTK_NATIVE_DIALOG(request.chooser.native.get());
    gtk_native_dialog_set_modal(chooser, holdsWindow(request));
    request.chooser.connections.emplace_back(
        chooser, "response", G_CALLBACK(+[](GtkNativeDialog* native, int response, gpointer data) {
            auto* pending = static_cast<Request*>(data);
            std::optional<std::vector<std::string>> paths;
            if (response == GTK_RESPONSE_ACCEPT) {
                const auto files = glib::GObjectRef<GListModel>::adopt(
                    gtk_file_chooser_get_files(GTK_FILE_CHOOSER(native)));
                paths = pathsOf(files.get());
            }
            pending->owner->finish(*pending, std::move(paths));
        }),
        &request);
    gtk_native_dialog_show(chooser);
}

void GtkFileChoosers::Closing::destroy() {
    if (chooser != nullptr) {
        gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(chooser));
        g_object_unref(std::exchange(chooser, nullptr));
    }
}

void GtkFileChoosers::close(Request& request) {
    request.chooser.connections.clear();
    // GTK 4.8's portal chooser frees its state when it is hidden, yet still reads it when the
    // portal's answer to the call that opened it comes: hidden before that answer (a window
    // closed at once), it reads freed memory. A round trip to the portal after that call
    // returns only after its answer, in order, so the chooser is hidden then, or as its window
    // goes at the latest: hidden after that, it would unexport a window that is gone.
    std::erase_if(closing_, [](const auto& closing) { return closing->chooser == nullptr; });
    auto closing = std::make_shared<Closing>();
    closing->chooser = request.chooser.native.release();
    closing_.push_back(closing);
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) {
        closing->destroy();
        return;
    }
    g_dbus_connection_call(
        bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, -1,
        nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<std::shared_ptr<Closing>> held(
                static_cast<std::shared_ptr<Closing>*>(data));
            glib::GUniquePtr<GVariant> reply(
                g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr));
            (*held)->destroy();
        },
        new std::shared_ptr<Closing>(closing));
    g_object_unref(bus);
}

#endif

// New requests go to the back, which keeps the list oldest first. The reference returned is valid
// until finish() removes the request.
GtkFileChoosers::Request& GtkFileChoosers::add(std::string kind) {
    auto request = std::make_shared<Request>();
    request->owner = this;
    request->kind = std::move(kind);
    requests_.push_back(request);
    return *request;
}

void GtkFileChoosers::finish(Request& request, std::optional<std::vector<std::string>> paths) {
    // Kept until the answer is given: forgetting it may drop the last reference.
    std::shared_ptr<Request> kept;
    // Searched by address, because the caller may hold a request that has already been taken off
    // the list.
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        if (it->get() == &request) {
            kept = *it;
            requests_.erase(it);
            break;
        }
    }
    // Already answered. This also covers a dialog that calls back while close() is cancelling it,
    // when the request is still alive through the outer call's kept.
    if (!kept) {
        return;
    }
    // The chooser goes before the callback runs, so a callback that opens another one does not
    // find this one in its way.
    close(*kept);
    if (kept->openDone) {
        kept->openDone(std::move(paths));
    } else if (kept->saveDone) {
        // A save has one target, so only the first path counts. An unset or empty list becomes no
        // path, that is, cancelled.
        kept->saveDone(paths && !paths->empty() ? std::optional<std::string>(paths->front())
                                                : std::nullopt);
    }
}

GtkFileChoosers::~GtkFileChoosers() {
    // Cancelled, each exactly once, as their window goes.
    cancelAll();
#if !GTK_CHECK_VERSION(4, 10, 0)
    for (const auto& closing : closing_) {
        closing->destroy();
    }
#endif
}

void GtkFileChoosers::cancelAll() {
    while (!requests_.empty()) {
        finish(*requests_.front(), std::nullopt);
    }
}

// A request leaves the list before its callback runs, so a callback that asks here does not see
// its own chooser.
std::vector<std::string> GtkFileChoosers::openKinds() const {
    std::vector<std::string> kinds;
    for (const auto& request : requests_) {
        kinds.push_back(request->kind);
    }
    return kinds;
}

}  // namespace quorla::gtk
