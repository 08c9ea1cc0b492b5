// A page cannot keep its window with its dialogs: every way of closing the window wins over
// whatever the page has open, and a page flooding its window with dialogs can be refused more.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "FileChooserPortal.h"
#include "MainLoop.h"
#include "PageTouch.h"
#include "StudioHarness.h"
#include "Subprocess.h"
#include "WindowManagerClose.h"

namespace quorla::e2e {
namespace {

constexpr const char* insistentPath = "/books/insistent";

// The window's close button, in its title bar.
GtkWidget* closeButton(GtkWidget* widget) {
    if (GTK_IS_BUTTON(widget) && gtk_widget_has_css_class(widget, "close") &&
        gtk_widget_get_mapped(widget)) {
        return widget;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = closeButton(child)) {
            return found;
        }
    }
    return nullptr;
}

// The print dialog over the window: the engine makes it, in a loop of its own.
bool printDialogOver(GtkWindow* parent) {
    GListModel* toplevels = gtk_window_get_toplevels();
    bool found = false;
    for (guint i = 0; i < g_list_model_get_n_items(toplevels) && !found; ++i) {
        auto* window = GTK_WINDOW(g_list_model_get_item(toplevels, i));
        found = std::string(G_OBJECT_TYPE_NAME(window)) == "GtkPrintUnixDialog" &&
                gtk_window_get_transient_for(window) == parent &&
                gtk_widget_get_mapped(GTK_WIDGET(window));
        g_object_unref(window);
    }
    return found;
}

// Runs `then` from the main loop once `shows` holds, looking every 50 ms for at most 20 s: a
// print dialog runs in a loop of the engine's own, inside whatever the test waits in.
class WhenShown {
public:
    WhenShown(std::function<bool()> shows, std::function<void()> then)
        : shows_(std::move(shows)), then_(std::move(then)) {
        source_ = g_timeout_add(50, onLook, this);
    }
    ~WhenShown() {
        if (source_ != 0) {
            g_source_remove(source_);
        }
    }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

private:
    static gboolean onLook(gpointer data) {
        auto* self = static_cast<WhenShown*>(data);
        if (self->shows_()) {
            self->source_ = 0;
            self->then_();
            return G_SOURCE_REMOVE;
        }
        if (++self->looks_ >= 400) {
            self->source_ = 0;
            return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }

    std::function<bool()> shows_;
    std::function<void()> then_;
    guint source_ = 0;
    int looks_ = 0;
};

enum class Way { closeButton, ctrlW, windowManager };

const char* wayName(Way way) {
    switch (way) {
        case Way::closeButton:
            return "the close button";
        case Way::ctrlW:
            return "Ctrl+W";
        case Way::windowManager:
            return "the window manager";
    }
    return "";
}

class ClosingOverDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        FileChooserPortal::useForFileChoosers();
        ASSERT_TRUE(choosers.waitUntilOwned());
        studio.startWithoutWindows();
        other = &studio.openWindow("/books");
        ASSERT_TRUE(StudioHarness::waitForPage(*other, "/books"));
    }

    StudioWindowController& openInsistent() {
        auto& page = studio.openWindow(insistentPath);
        EXPECT_TRUE(StudioHarness::waitForPage(page, insistentPath));
        return page;
    }

    // Closes the window the way given, as the user does.
    void close(StudioWindowController& page, Way way) {
        GtkWindow* window = StudioHarness::window(page).window();
        switch (way) {
            case Way::closeButton:
                if (StudioHarness::onX11()) {
                    GtkWidget* button = closeButton(GTK_WIDGET(window));
                    ASSERT_NE(button, nullptr);
                    StudioHarness::pointerOver(page, button);
                    Subprocess click({"xdotool", "click", "1"});
                    ASSERT_EQ(click.wait(), 0);
                } else {
                    gtk_window_close(window);
                }
                break;
            case Way::ctrlW:
                StudioHarness::press("ctrl+w");
                break;
            case Way::windowManager:
                ASSERT_TRUE(closeAsTheWindowManagerDoes(window, "quorla-e2e-" + page.id()));
                break;
        }
    }

    // The page's dialog is on screen, or its print dialog.
    bool dialogShows(StudioWindowController& page) {
        gtk::GtkDialogs* dialogs = studio.dialogsOf(page);
        return (dialogs != nullptr && !dialogs->openDialogs().empty()) ||
               printDialogOver(StudioHarness::window(page).window());
    }

    bool onlyTheOtherWindowLeft() {
        return waitUntil([&] {
            return studio.windows().size() == 1u && studio.windows().front().get() == other;
        });
    }

    FileChooserPortal choosers;
    StudioHarness studio;
    StudioWindowController* other = nullptr;
};

TEST_F(ClosingOverDialogsTest, EveryWayOfClosingWinsOverThePagesDialog) {
    const char* const dialogs[] = {"alert-loop", "confirm", "prompt", "file", "print"};
    for (const Way way : {Way::closeButton, Way::ctrlW, Way::windowManager}) {
        if (way != Way::closeButton && !StudioHarness::onX11()) {
            continue;  // a real key and the window manager's close need X11
        }
        for (const char* dialog : dialogs) {
            SCOPED_TRACE(std::string(dialog) + ", closed by " + wayName(way));
            auto& page = openInsistent();
            // Touched, so the page would ask to stay were it not waiting on its dialog.
            touchPage(page, "spot");
            bool closed = false;
            const WhenShown closing([&] { return dialogShows(page); },
                                    [&] {
                                        close(page, way);
                                        closed = true;
                                    });
            StudioHarness::clickSoon(page, dialog);
            EXPECT_TRUE(onlyTheOtherWindowLeft());
            EXPECT_TRUE(closed) << "the dialog never showed";
            drainPending();
        }
    }
    EXPECT_TRUE(StudioHarness::window(*other).isVisible());
}

TEST_F(ClosingOverDialogsTest, QuitWinsOverEveryPagesDialog) {
    for (const char* dialog : {"alert-loop", "confirm", "prompt", "file"}) {
        auto& page = openInsistent();
        touchPage(page, "spot");
        StudioHarness::clickSoon(page, dialog);
        ASSERT_TRUE(studio.waitForDialog(page)) << dialog;
    }
    // Quit is chosen while the last page's print dialog is up, from inside its loop.
    auto& printing = openInsistent();
    touchPage(printing, "spot");
    std::optional<std::vector<std::string>> asked;
    const WhenShown quitting(
        [&] { return printDialogOver(StudioHarness::window(printing).window()); },
        [&] { asked = studio.quit({}); });
    StudioHarness::clickSoon(printing, "print");
    ASSERT_TRUE(waitUntil([&] { return asked.has_value(); })) << "the application did not quit";
    // No page asked: none could while it waited on its dialog.
    EXPECT_EQ(*asked, std::vector<std::string>{});
}

// A question that holds its window holds that window only: the others still take the user's
// clicks.
TEST_F(ClosingOverDialogsTest, AQuestionHoldingItsWindowLeavesTheOthersToTheUser) {
    QUORLA_SKIP_WITHOUT_X11("a user's click is made with the real pointer");
    auto& asking = openInsistent();
    touchPage(asking, "spot");
    gtk_window_close(StudioHarness::window(asking).window());
    const auto question = studio.waitForDialog(asking);
    ASSERT_TRUE(question);
    ASSERT_EQ(question->buttons, (std::vector<std::string>{"Leave", "Stay"}));

    auto& free = openInsistent();
    EXPECT_NO_THROW(touchPage(free, "spot"));
    question->press(1);
}

// The page's dialog leaves the window free, not the page: a click on it meanwhile is dropped,
// not kept for the page until the dialog ends.
TEST_F(ClosingOverDialogsTest, APageWaitingOnItsDialogGetsNoClicks) {
    QUORLA_SKIP_WITHOUT_X11("a user's click is made with the real pointer");
    auto& page = openInsistent();
    touchPage(page, "spot");
    ASSERT_EQ(StudioHarness::evaluate(page, "String(window.presses)"), "1");
    StudioHarness::clickSoon(page, "prompt");
    const auto prompt = studio.waitForDialog(page);
    ASSERT_TRUE(prompt);
    Subprocess again({"xdotool", "click", "1"});  // where the pointer still is, on #spot
    ASSERT_EQ(again.wait(), 0);
    drainPending();
    prompt->press(1);
    // A click after the dialog comes after any click the page was kept.
    Subprocess after({"xdotool", "click", "1"});
    ASSERT_EQ(after.wait(), 0);
    ASSERT_TRUE(
        waitUntil([&] { return StudioHarness::evaluate(page, "String(window.presses)") != "1"; }));
    EXPECT_EQ(StudioHarness::evaluate(page, "String(window.presses)"), "2");
}

TEST_F(ClosingOverDialogsTest, APageRefusedMoreDialogsEndsItsAlertLoop) {
    auto& page = openInsistent();
    StudioHarness::clickSoon(page, "alert-loop");
    auto first = studio.waitForDialog(page);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->check, nullptr) << "one alert is no flood";
    first->press(0);
    ASSERT_TRUE(waitUntil([&] {
        const auto open = studio.dialogsOf(page)->openDialogs();
        return open.size() == 1u && open.front().check != nullptr;
    }));
    const auto second = studio.dialogsOf(page)->openDialogs().front();
    EXPECT_EQ(gtk_check_button_get_label(GTK_CHECK_BUTTON(second.check)),
              std::string("Don't allow this page to show more dialogs"));
    gtk_check_button_set_active(GTK_CHECK_BUTTON(second.check), TRUE);
    second.press(0);
    EXPECT_TRUE(waitUntil([&] {
        return StudioHarness::evaluate(page, "String(window.alertsShown)") == "1000";
    })) << "the loop ran to its end without showing more";
    EXPECT_TRUE(studio.dialogsOf(page)->openDialogs().empty());
    EXPECT_TRUE(StudioHarness::window(page).isVisible());
}

}  // namespace
}  // namespace quorla::e2e
