#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "glib/GObjectRef.h"
#include "ports/DialogPort.h"

namespace quorla::gtk {

// The desktop's file choosers for one window, modal to it: GTK's file dialog where GTK has one
// (4.10 on), its native chooser before that. Both go through the desktop's file chooser portal
// where there is one. A chooser still open when this object goes (its window closed) is
// answered as cancelled, and each request is answered exactly once.
class GtkFileChoosers {
public:
    using OpenDone = std::function<void(std::optional<std::vector<std::string>>)>;
    using SaveDone = std::function<void(std::optional<std::string>)>;

    explicit GtkFileChoosers(GtkWindow* parent) : parent_(parent) {}
    ~GtkFileChoosers();
    GtkFileChoosers(const GtkFileChoosers&) = delete;
    GtkFileChoosers& operator=(const GtkFileChoosers&) = delete;

    void open(const DialogPort::OpenPanel& panel, OpenDone done);
    void save(const DialogPort::SavePanel& panel, SaveDone done);

    // Takes every chooser off the screen, each answered as cancelled.
    void cancelAll();

    // "open" or "save" for each chooser on screen, oldest first.
    std::vector<std::string> openKinds() const;

private:
    struct Request;

    Request& add(std::string kind);
    static bool holdsWindow(const Request& request);
    // Answers the request with what was chosen (none: cancelled) and forgets it.
    void finish(Request& request, std::optional<std::vector<std::string>> paths);
    // Shows the chooser of the request added last.
    void show(Request& request);
    // Takes the chooser off the screen, if it is still there.
    void close(Request& request);

    GtkWindow* parent_;
    std::list<std::shared_ptr<Request>> requests_;
#if !GTK_CHECK_VERSION(4, 10, 0)
    // A chooser closed but not yet taken off the screen (see close()).
    struct Closing {
        GtkFileChooserNative* chooser = nullptr;
        void destroy();
    };
    std::vector<std::shared_ptr<Closing>> closing_;
#endif
    // The last chooser's answer, and with it the chooser.
    glib::GObjectRef<GObject> lastAnswer_;
};

}  // namespace quorla::gtk
