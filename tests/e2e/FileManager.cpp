/*
 * Puts an object on the session bus that answers the FileManager1 interface and keeps the URIs
 * passed to ShowItems. Calls are handled on the service's own thread while a test reads the list
 * from another, so both sides hold the mutex around it.
 */
#include "FileManager.h"

#include "glib/GUniquePtr.h"

namespace quorla::e2e {
namespace {

constexpr const char* introspection = R"XML(
<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems">
      <arg type="as" direction="in"/><arg type="s" direction="in"/>
    </method>
    <method name="ShowFolders">
      <arg type="as" direction="in"/><arg type="s" direction="in"/>
    </method>
  </interface>
</node>)XML";

}  // namespace

FileManager::FileManager()
    : service_(StandInService::ownConnection().get(), introspection,
               "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1", onMethodCall, this,
               nullptr, StandInService::Thread::own) {}

std::vector<std::string> FileManager::shownItems() {
    const std::lock_guard lock(mutex_);
    return shown_;
}

void FileManager::onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                               const char* method, GVariant* parameters,
                               GDBusMethodInvocation* invocation, gpointer self) {
    auto* manager = static_cast<FileManager*>(self);
    if (g_str_equal(method, "ShowItems")) {
        GVariantIter* uris = nullptr;
        const char* startupId = nullptr;
        // "as" allocates an iterator, which has to be freed below; "&s" only borrows the string
        // from the parameters, so startupId is not freed.
        g_variant_get(parameters, "(as&s)", &uris, &startupId);
        const char* uri = nullptr;
        const std::lock_guard lock(manager->mutex_);
        while (g_variant_iter_next(uris, "&s", &uri)) {
            manager->shown_.emplace_back(uri);
        }
        g_variant_iter_free(uris);
    }
    // ShowFolders gets this empty reply too, but is not recorded. For ShowItems the URIs are
    // stored first, so a caller that has its reply finds them in shownItems().
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

}  // namespace quorla::e2e
