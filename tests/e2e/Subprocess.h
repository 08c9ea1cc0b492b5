#pragma once

#include <gio/gio.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"

namespace quorla::e2e {

// A child process whose exit is noticed by the main loop, so the test process keeps
// answering D-Bus calls (it may be the instance the child talks to) while it waits.
class Subprocess {
public:
    // Whether the child gets a channel of its own, besides its output, to tell the process
    // that started it what only it learnt (a secret it was given, which no file may hold).
    enum class Channel { none, open };

    explicit Subprocess(const std::vector<std::string>& argv,
                        const std::map<std::string, std::string>& environment = {},
                        Channel channel = Channel::none);
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    // The exit status once it ended within the time, else none.
    std::optional<int> wait(int timeoutMs = 30000);
    void terminate();
    bool running() const { return !exited_; }
    // The lines the child told on its channel so far.
    std::vector<std::string> told();

    // In the child: tells the line to the process that started it, if it opened a channel.
    static void tell(const std::string& line);

private:
    static void onExited(GObject* source, GAsyncResult* result, gpointer self);

    glib::GObjectRef<GSubprocess> process_;
    glib::GObjectRef<GCancellable> cancellable_;
    int channel_ = -1;
    std::string heard_;
    bool exited_ = false;
    int status_ = -1;
};

}  // namespace quorla::e2e
