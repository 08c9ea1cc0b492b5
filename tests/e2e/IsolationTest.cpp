// A framed page of another origin, and a window's own trouble, stay where they are: a frame
// acts only inside itself, the window never shows a document it cannot vouch for, and one
// window's dialog or crash leaves the other windows' pages alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "MainLoop.h"
#include "StudioHarness.h"
#include "values/Url.h"

namespace quorla::e2e {
namespace {

// Every address a web view was asked about, as a navigation or as a window of its own. It
// hooks the signals' emission, so it sees each question before the studio answers it, and the
// answer (with whatever the studio does about it) is given in the same turn of the loop.
class QuestionsAsked {
public:
    QuestionsAsked() : viewClass_(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW)) {
        hooks_.emplace_back(
            g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW),
            g_signal_add_emission_hook(g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW), 0,
                                       onDecidePolicy, this, nullptr));
        hooks_.emplace_back(
            g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW),
            g_signal_add_emission_hook(g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW), 0, onCreate,
                                       this, nullptr));
    }
    ~QuestionsAsked() {
        for (const auto& [signal, hook] : hooks_) {
            g_signal_remove_emission_hook(signal, hook);
        }
        g_type_class_unref(viewClass_);
    }
    QuestionsAsked(const QuestionsAsked&) = delete;
    QuestionsAsked& operator=(const QuestionsAsked&) = delete;

    bool waitFor(const std::string& uri) {
        return waitUntil([&] { return asked_.contains(uri); });
    }

private:
    static gboolean onDecidePolicy(GSignalInvocationHint*, guint, const GValue* values,
                                   gpointer self) {
        auto* decision = WEBKIT_POLICY_DECISION(g_value_get_object(&values[1]));
        if (WEBKIT_IS_NAVIGATION_POLICY_DECISION(decision)) {
            WebKitNavigationAction* action =
                webkit_navigation_policy_decision_get_navigation_action(
                    WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            record(self, webkit_navigation_action_get_request(action));
        }
        return TRUE;
    }
    static gboolean onCreate(GSignalInvocationHint*, guint, const GValue* values, gpointer self) {
        auto* action = static_cast<WebKitNavigationAction*>(g_value_get_boxed(&values[1]));
        record(self, webkit_navigation_action_get_request(action));
        return TRUE;
    }
    static void record(gpointer self, WebKitURIRequest* request) {
        if (request != nullptr && webkit_uri_request_get_uri(request) != nullptr) {
            static_cast<QuestionsAsked*>(self)->asked_.insert(webkit_uri_request_get_uri(request));
        }
    }

    // Signals can be looked up once their class exists.
    gpointer viewClass_;
    std::vector<std::pair<guint, gulong>> hooks_;
    std::set<std::string> asked_;
};

std::string encoded(const std::string& text) {
    return percentEncode(text);
}

std::string outsideUrl(const std::string& host, const std::string& pathAndQuery) {
    return "http://" + host + ":" + std::to_string(StudioHarness::site().port()) + pathAndQuery;
}

class IsolationTest : public testing::Test {
protected:
    void SetUp() override {
        StudioHarness::installRecordingBrowser();
        studio.startWithoutWindows();
    }

    // A studio page framing the hostile page of another origin, which acts as it loads.
    StudioWindowController& openFramed(const std::string& action, const std::string& to) {
        const std::string hostile =
            outsideUrl("localhost", "/hostile-frame?do=" + action + "&to=" + encoded(to));
        const std::string path = "/books/framed?src=" + encoded(hostile);
        auto& window = studio.openWindow(path);
        EXPECT_TRUE(StudioHarness::waitForPage(window, path));
        return window;
    }

    // Nothing reached the desktop before this: a navigation of the page's own that does go
    // to the browser, handed over after everything before it.
    static void expectNothingHandedOverBefore(StudioWindowController& window) {
        StudioHarness::evaluate(window, "location.href = '/pricing?after'; 1");
        ASSERT_TRUE(StudioHarness::waitForBrowserUrls(1));
        EXPECT_EQ(StudioHarness::browserUrls(),
                  std::vector<std::string>{StudioHarness::siteUrl("/pricing?after")});
        StudioHarness::forgetBrowserUrls();
    }

    StudioHarness studio;
    QuestionsAsked asked;
};

TEST_F(IsolationTest, AFramesNavigationsNeverMakeTheWindowAct) {
    const std::string signIn = StudioHarness::siteUrl("/api/auth/google?next=/books/abc");
    const std::string outside = outsideUrl("elsewhere.example", "/landing");
    struct Case {
        const char* action;
        std::string to;
    };
    const Case cases[] = {
        {"go", "mailto:editor@example.com"},
        {"go", "tel:+15551234567"},
        {"go", signIn},
        {"go", StudioHarness::siteUrl("/blog")},
        {"go", StudioHarness::siteUrl("/")},
        {"forge", "mailto:editor@example.com"},
        {"forge", signIn},
        {"forge", StudioHarness::siteUrl("/blog")},
        {"forge", StudioHarness::siteUrl("/studio")},
        {"forge", outside},
        {"redirect", "mailto:editor@example.com"},
        {"redirect", "tel:+15551234567"},
        {"redirect", signIn},
        {"redirect", outside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.to);
        StudioHarness::site().clearRequests();
        auto& window = openFramed(c.action, c.to);
        const std::string shown = webkit_web_view_get_uri(StudioHarness::webView(window).view());
        ASSERT_TRUE(asked.waitFor(c.to));
        expectNothingHandedOverBefore(window);
        EXPECT_EQ(webkit_web_view_get_uri(StudioHarness::webView(window).view()), shown);
        EXPECT_EQ(studio.windows().size(), 1u);
        EXPECT_EQ(StudioHarness::requestsFor("/books/framed").size(), 1u) << "reloaded";
        EXPECT_TRUE(StudioHarness::requestsFor("/books").empty()) << "My Books loaded";
        ASSERT_TRUE(studio.closeWindow(window));
    }
}

// The window shows the site and the hosts it trusts, never a document made up by a page: a
// data: or javascript: address, about: pages other than the blank one, a blob: document of
// another origin (which the page cannot navigate to itself, only ask a window for). Frames
// keep what the engine lets them load.
TEST_F(IsolationTest, NoDocumentOfAPagesOwnMakingTakesTheWindow) {
    auto& window = openFramed("blob", "");
    ASSERT_TRUE(waitUntil(
        [&] { return StudioHarness::evaluate(window, "window.frameMessages.length") == "1"; }));
    const std::string foreignBlob = StudioHarness::evaluate(window, "window.frameMessages[0].blob");
    ASSERT_TRUE(foreignBlob.starts_with("blob:http://localhost:")) << foreignBlob;
    const std::string shown = webkit_web_view_get_uri(StudioHarness::webView(window).view());
    const std::string page = "data:text/html,<title>Quorla Studio</title><h1>Sign in again</h1>";
    struct Case {
        std::string script;
        std::string asked;
    };
    const Case cases[] = {
        {"location.href = '" + page + "'", page},
        {"window.open('" + page + "')", page},
        {"window.open('javascript:document.title = \"taken\"')",
         "javascript:document.title = \"taken\""},
        {"window.open('about:studio')", "about:studio"},
        {"location.href = 'about:studio'", "about:studio"},
        {"window.open('" + foreignBlob + "')", foreignBlob},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        StudioHarness::evaluate(window, c.script + "; 1");
        EXPECT_TRUE(asked.waitFor(c.asked));
        expectNothingHandedOverBefore(window);
        EXPECT_EQ(webkit_web_view_get_uri(StudioHarness::webView(window).view()), shown);
        EXPECT_EQ(StudioHarness::evaluate(window, "document.title"), "Framed — Quorla Studio");
        EXPECT_EQ(studio.windows().size(), 1u);
    }
}

TEST_F(IsolationTest, ADialogInOneWindowLeavesTheOtherWindowsRunning) {
    auto& asking = studio.openWindow("/books/framed");
    auto& other = studio.openWindow("/books/framed?other");
    ASSERT_TRUE(StudioHarness::waitForPage(asking, "/books/framed"));
    ASSERT_TRUE(StudioHarness::waitForPage(other, "/books/framed?other"));
    StudioHarness::evaluate(asking, "setTimeout(() => alert('Hold on'), 0); 1");
    const auto dialog = studio.waitForDialog(asking);
    ASSERT_TRUE(dialog);
    const int before = std::stoi(StudioHarness::evaluate(other, "window.beats"));
    EXPECT_TRUE(waitUntil(
        [&] { return std::stoi(StudioHarness::evaluate(other, "window.beats")) > before + 10; },
        10000))
        << "the other window's page stood still";
    dialog->press(0);
}

// The engine's page processes that descend from this test's process, from /proc (other tests
// may run beside this one, with page processes of their own).
std::set<pid_t> webProcesses() {
    struct Process {
        pid_t parent = 0;
        bool page = false;
    };
    std::map<pid_t, Process> processes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The command name may hold spaces: the fields after it count from its ")".
        const size_t close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        Process process;
        fields >> state >> process.parent;
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        std::getline(comm, command);
        // The kernel keeps 15 characters of the name; a zombie has ended already.
        process.page = command == std::string("WebKitWebProcess").substr(0, 15) && state != "Z";
        processes.emplace(std::stoi(name), process);
    }
    std::set<pid_t> found;
    for (const auto& [pid, process] : processes) {
        if (!process.page) {
            continue;
        }
        for (auto up = processes.find(process.parent); up != processes.end();
             up = processes.find(up->second.parent)) {
            if (up->first == getpid()) {
                found.insert(pid);
                break;
            }
        }
    }
    return found;
}

TEST_F(IsolationTest, AKilledPageProcessReloadsOnlyTheWindowsWhosePageItHeld) {
    auto& kept = studio.openWindow("/books/abc");
    ASSERT_TRUE(StudioHarness::waitForPage(kept, "/books/abc"));
    const std::set<pid_t> before = webProcesses();
    auto& killed = studio.openWindow("/books/xyz");
    ASSERT_TRUE(StudioHarness::waitForPage(killed, "/books/xyz"));
    std::vector<pid_t> started;
    for (const pid_t pid : webProcesses()) {
        if (!before.contains(pid)) {
            started.push_back(pid);
        }
    }
    // A page that is loaded again has lost what the page before it set.
    for (auto* window : {&kept, &killed}) {
        ASSERT_EQ(StudioHarness::evaluate(*window, "window.beforeTheCrash = 1"), "1");
    }
    ASSERT_EQ(started.size(), 1u) << "the second window's page has a process of its own";
    StudioHarness::site().clearRequests();
    ASSERT_EQ(kill(started.front(), SIGKILL), 0);

    EXPECT_TRUE(waitUntil([] { return !StudioHarness::requestsFor("/books/xyz").empty(); }));
    EXPECT_TRUE(StudioHarness::waitForPage(killed, "/books/xyz"));
    EXPECT_EQ(StudioHarness::evaluate(killed, "typeof window.beforeTheCrash"), "undefined");
    EXPECT_EQ(StudioHarness::evaluate(kept, "String(window.beforeTheCrash)"), "1");
    EXPECT_TRUE(StudioHarness::requestsFor("/books/abc").empty());
}

}  // namespace
}  // namespace quorla::e2e
