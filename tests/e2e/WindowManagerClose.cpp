/*
 * Finds a GTK window on the X server by giving it a temporary title, then sends it a close message
 * over a second X connection. The application's main context is run between searches so that it
 * can go on handling its own events. A true result means the message was sent, not that the window
 * has closed.
 */
#include "WindowManagerClose.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <memory>

namespace quorla::e2e {
namespace {

// The top-level X window titled `name`: without a window manager, each is a child of the root.
Window windowNamed(Display* display, const std::string& name) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    // The first match ends the search, so the title must be one that no other top-level window
    // bears.
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
            found = name == title ? children[i] : 0;
            XFree(title);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

}  // namespace

bool closeAsTheWindowManagerDoes(GtkWindow* window, const std::string& name) {
    // Copied, because GTK's own string does not outlast the change of title.
    const std::string title =
        gtk_window_get_title(window) != nullptr ? gtk_window_get_title(window) : "";
    gtk_window_set_title(window, name.c_str());
    gdk_display_flush(gtk_widget_get_display(GTK_WIDGET(window)));
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        return false;
    }
    // The title reaches the X server on the application's connection: looked for a few times.
    Window target = 0;
    // At most 100 searches with 10 ms after each failure, so about a second before giving up.
    for (int tries = 0; tries < 100 && target == 0; ++tries) {
        g_main_context_iteration(nullptr, FALSE);
        XSync(display.get(), False);
        target = windowNamed(display.get(), name);
        if (target == 0) {
            g_usleep(10000);
        }
    }
    // Put back before the result is checked, so a failed search leaves the old title too.
    gtk_window_set_title(window, title.c_str());
    if (target == 0) {
        return false;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the X server delivers the event to the client that created the
    // window, here the application.
    XSendEvent(display.get(), target, False, NoEventMask, &event);
    XFlush(display.get());
    return true;
}

}  // namespace quorla::e2e
