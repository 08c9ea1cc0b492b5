#pragma once

// A GNOME Keyring of the test's own, on its private bus, keeping its files in the test's
// home; its login keyring made and unlocked with a password given on its input, as a
// desktop's sign-in does. It ends with this object.

#include <gio/gio.h>

#include <string>

#include "glib/GObjectRef.h"

namespace quorla::e2e {

class KeyringDaemon {
public:
    KeyringDaemon();
    ~KeyringDaemon();
    KeyringDaemon(const KeyringDaemon&) = delete;
    KeyringDaemon& operator=(const KeyringDaemon&) = delete;

    // Whether it answers as the Secret Service on the bus.
    bool answering() const { return answering_; }
    // Stops it where it is, as a keyring busy with its user is to a caller: calls wait until
    // its process is continued (SIGCONT), by whichever process is given its identifier.
    void pause();
    std::string processId() const;

private:
    glib::GObjectRef<GSubprocess> process_;
    bool answering_ = false;
};

}  // namespace quorla::e2e
