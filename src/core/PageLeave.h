#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/WeakSelf.h"
#include "ports/DialogPort.h"
#include "ports/WebViewPort.h"
#include "ports/WindowSystemPort.h"

namespace quorla {

// Whether a window's page may be left: the page is asked (its beforeunload handlers, which
// may put its question to the user), and the answer is given once to everyone who waits for
// it, a close of the window and a quit alike. A page that cannot answer is not waited for.
// Quitting asks the page of every window in turn.
class PageLeave {
public:
    // A page that has neither answered nor asked its question by then cannot answer (it is
    // stuck in a loop, or waits on an alert) and is let go; while its question is open it is
    // waited for.
    static constexpr std::chrono::milliseconds patience{2000};
    static constexpr const char* question = "Leave this page? Changes you made may not be saved.";

    PageLeave(WebViewPort& page, WindowSystemPort& windowSystem);
    // Gone, the page no longer holds anything up: whoever still waits hears it may go.
    ~PageLeave();
    PageLeave(const PageLeave&) = delete;
    PageLeave& operator=(const PageLeave&) = delete;

    // Asks the page whether it may go, without closing anything: `answer` is told true when
    // it may, false when the user chose to stay. One question at a time: asked again before
    // the page answered, the later ask waits for the same answer.
    void ask(std::function<void(bool mayLeave)> answer);

    // The page asks its question before it is left (when asked, or when it navigates away
    // on its own): shown in the window's dialogs under `heading`, whose page it is; `reply`
    // gives the page the user's answer.
    void pageAsks(DialogPort& dialogs, const std::string& heading,
                  std::function<void(bool leave)> reply);
    // Whether the page waits on the user in one of its dialogs: it cannot answer meanwhile,
    // nor have asked to stay, so it may go without being asked.
    void pageWaitsOnADialog(bool waits) { pageWaits_ = waits; }
    // Dismisses the page's dialogs; given by whoever shows them, while they can.
    void dismissesDialogs(std::function<void()> dismiss) { dismissDialogs_ = std::move(dismiss); }
    // Quitting goes ahead: a page waiting on its dialog has it dismissed, so nothing of the
    // page holds the application up.
    void applicationQuits();

    // Before quitting, the pages are asked one at a time: the window in front first, then
    // the others from the newest; a page whose window closed meanwhile is passed over.
    // Asking stops at the first that stays. `done` is told whether every page may go;
    // nothing is closed meanwhile.
    static void askInTurn(const std::vector<PageLeave*>& oldestFirst, const PageLeave* front,
                          std::function<void(bool everyPageMayLeave)> done);

private:
    using Pending = std::vector<WeakSelf<PageLeave>::Ref>;
    static void askNext(std::shared_ptr<Pending> pending,
                        std::function<void(bool everyPageMayLeave)> done);
    void waitPatiently(std::uint64_t ask);
    void answered(std::uint64_t ask, bool mayLeave);

    WebViewPort& page_;
    WindowSystemPort& windowSystem_;
    // Who waits to hear whether the page may go.
    std::vector<std::function<void(bool mayLeave)>> waiting_;
    // Which ask the page answers: a late answer to one already settled is not another's.
    std::uint64_t asks_ = 0;
    int questionsOpen_ = 0;
    bool pageWaits_ = false;
    std::function<void()> dismissDialogs_;
    WeakSelf<PageLeave> weakSelf_{*this};
};

}  // namespace quorla
