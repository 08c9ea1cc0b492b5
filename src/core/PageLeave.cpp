/*
 * Gathers in waiting_ everyone who wants to know whether a page may be left, and hands them one
 * shared answer. ask() starts both the page's own check and a timer; whichever reaches answered()
 * first settles the ask, and the number in asks_ makes the other do nothing. pageAsks() shows the
 * page's question and, through questionsOpen_, keeps the timer from settling while the user
 * decides. askInTurn() chains ask() over several pages, each yes leading to the next.
 */
#include "core/PageLeave.h"

#include <utility>

namespace quorla {

PageLeave::PageLeave(WebViewPort& page, WindowSystemPort& windowSystem)
    : page_(page), windowSystem_(windowSystem) {}

PageLeave::~PageLeave() {
    if (!waiting_.empty()) {
        // Posted with the list moved into the task, so the answers run after destruction and touch
        // nothing of this object.
        windowSystem_.post([waiting = std::move(waiting_)] {
            for (const auto& answer : waiting) {
                answer(true);
            }
        });
    }
}

void PageLeave::ask(std::function<void(bool mayLeave)> answer) {
    // With others already waiting, a newcomer joins them instead, so that all hear the same
    // answer.
    if (pageWaits_ && waiting_.empty()) {
        answer(true);
        return;
    }
    waiting_.push_back(std::move(answer));
    if (waiting_.size() > 1) {
        return;
    }
    const std::uint64_t ask = ++asks_;
    waitPatiently(ask);
    page_.askToLeave([self = weakSelf_.ref(), ask](bool mayLeave) {
        if (PageLeave* leave = self.get()) {
            leave->answered(ask, mayLeave);
        }
    });
}

void PageLeave::applicationQuits() {
    if (pageWaits_ && dismissDialogs_) {
        dismissDialogs_();
    }
}

void PageLeave::waitPatiently(std::uint64_t ask) {
    windowSystem_.postAfter(patience, [self = weakSelf_.ref(), ask] {
        PageLeave* leave = self.get();
        // If ask 1 was settled and ask 2 began within the 2000 ms, the timer of ask 1 finds asks_
        // at 2 and leaves the new ask alone.
        if (leave == nullptr || leave->asks_ != ask || leave->waiting_.empty()) {
            return;  // answered meanwhile
        }
        // The user is answering the page's question: the page waits for the answer.
        if (leave->questionsOpen_ > 0) {
            // Starts another full wait under the same number, repeated for as long as the question
            // is open.
            leave->waitPatiently(ask);
            return;
        }
        leave->answered(ask, true);
    });
}

void PageLeave::answered(std::uint64_t ask, bool mayLeave) {
    if (ask != asks_ || waiting_.empty()) {
        return;
    }
    // A copy: an answer may close the window or ask again.
    auto waiting = std::move(waiting_);
    // A moved-from vector has no guaranteed content, and ask() relies on an empty list to know
    // that it must ask the page afresh.
    waiting_.clear();
    for (const auto& answer : waiting) {
        answer(mayLeave);
    }
}

void PageLeave::pageAsks(DialogPort& dialogs, const std::string& heading,
                         std::function<void(bool leave)> reply) {
    DialogPort::Message message;
    message.heading = heading;
    // The page's own text is not shown, as in every browser: it could say anything.
    message.body = question;
    message.buttons = {"Leave", "Stay"};
    message.destructive = true;
    ++questionsOpen_;
    dialogs.showMessage(message, [self = weakSelf_.ref(), reply = std::move(reply)](
                                     const DialogPort::MessageAnswer& answer) {
        if (PageLeave* leave = self.get()) {
            --leave->questionsOpen_;
        }
        // Only Leave lets the page go; dismissing the question stays.
        reply(answer.button == 0u);
    });
}

void PageLeave::askInTurn(const std::vector<PageLeave*>& oldestFirst, const PageLeave* front,
                          std::function<void(bool everyPageMayLeave)> done) {
    auto pending = std::make_shared<Pending>();
    // With windows A, B, C from oldest to newest and B in front, the order becomes B, C, A. A null
    // front matches none, which gives C, B, A.
    for (const PageLeave* page : oldestFirst) {
        if (page == front) {
            pending->push_back(page->weakSelf_.ref());
        }
    }
    for (auto page = oldestFirst.rbegin(); page != oldestFirst.rend(); ++page) {
        if (*page != front) {
            pending->push_back((*page)->weakSelf_.ref());
        }
    }
    askNext(std::move(pending), std::move(done));
}

void PageLeave::askNext(std::shared_ptr<Pending> pending,
                        std::function<void(bool everyPageMayLeave)> done) {
    while (!pending->empty()) {
        PageLeave* page = pending->front().get();
        // Removed before asking, because the answer continues with this same shared list and would
        // otherwise ask the page again.
        pending->erase(pending->begin());
        if (page == nullptr) {
            continue;  // its window closed meanwhile
        }
        page->ask([pending, done](bool mayLeave) {
            if (mayLeave) {
                askNext(pending, done);
            } else {
                done(false);
            }
        });
        return;
    }
    // Reached when the list runs out, so having no pages at all also counts as yes.
    done(true);
}

}  // namespace quorla
