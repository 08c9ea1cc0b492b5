/*
 * Holds each incoming method call unanswered in a list until refuse() is called, then answers the
 * held ones and all later ones with AccessDenied. Calls arrive on the service's own thread while
 * the test counts or refuses them, so the mutex guards both the list and the flag.
 */
#include "SilentKeyring.h"

namespace quorla::e2e {
namespace {

// What libsecret asks of a Secret Service before it has any secret.
constexpr const char* introspection = R"XML(
<node>
  <interface name="org.freedesktop.Secret.Service">
    <method name="OpenSession">
      <arg type="s" direction="in"/><arg type="v" direction="in"/>
      <arg type="v" direction="out"/><arg type="o" direction="out"/>
    </method>
    <method name="SearchItems">
      <arg type="a{ss}" direction="in"/>
      <arg type="ao" direction="out"/><arg type="ao" direction="out"/>
    </method>
    <method name="Unlock">
      <arg type="ao" direction="in"/><arg type="ao" direction="out"/><arg type="o" direction="out"/>
    </method>
    <method name="GetSecrets">
      <arg type="ao" direction="in"/><arg type="o" direction="in"/>
      <arg type="a{o(oayays)}" direction="out"/>
    </method>
    <property name="Collections" type="ao" access="read"/>
  </interface>
</node>)XML";

void refuseCall(GDBusMethodInvocation* invocation) {
    g_dbus_method_invocation_return_dbus_error(invocation,
                                               "org.freedesktop.DBus.Error.AccessDenied",
                                               "the user did not unlock the keyring");
}

}  // namespace

SilentKeyring::SilentKeyring()
    : service_(StandInService::ownConnection().get(), introspection, "/org/freedesktop/secrets",
               "org.freedesktop.secrets", onMethodCall, this, onGetProperty,
               StandInService::Thread::own) {}

// Callers still waiting get their refusal before the service goes away, rather than being left
// without an answer.
SilentKeyring::~SilentKeyring() {
    refuse();
}

size_t SilentKeyring::waiting() {
    const std::lock_guard lock(mutex_);
    return waiting_.size();
}

void SilentKeyring::refuse() {
    std::vector<GDBusMethodInvocation*> calls;
    {
        // The flag and the swap share one lock. A call is therefore either in the swapped list or
        // sees the flag, and none is held after the last refusal. The answers go out once the lock
        // is released.
        const std::lock_guard lock(mutex_);
        refusing_ = true;
        calls.swap(waiting_);
    }
    for (GDBusMethodInvocation* invocation : calls) {
        refuseCall(invocation);
    }
}

void SilentKeyring::onMethodCall(GDBusConnection*, const char*, const char*, const char*,
                                 const char*, GVariant*, GDBusMethodInvocation* invocation,
                                 gpointer self) {
    auto* keyring = static_cast<SilentKeyring*>(self);
    {
        const std::lock_guard lock(keyring->mutex_);
        if (!keyring->refusing_) {
            // The handler owns the invocation until it is answered, so keeping the bare pointer is
            // enough, and each must be answered exactly once.
            keyring->waiting_.push_back(invocation);
            return;
        }
    }
    refuseCall(invocation);
}

GVariant* SilentKeyring::onGetProperty(GDBusConnection*, const char*, const char*, const char*,
                                       const char*, GError**, gpointer) {
    // Property reads are answered at once, with an empty list of collections; only method calls
    // are held.
    return g_variant_new_objv(nullptr, 0);
}

}  // namespace quorla::e2e
