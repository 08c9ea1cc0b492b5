/*
 * Checks how reports sent by frames decide which frame a navigation belongs to and whether it is a
 * download. record() stores reports, and apply() looks for one with the action's address and
 * writes the answer into that action. A report is used up by the navigation it matches, and the
 * remaining ones are dropped when a page commits. expectMainFrameLoad() does the same for loads
 * that the application starts itself.
 */
#include "core/FrameReports.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorla {
namespace {

using Target = NavigationAction::Target;
using Report = FrameReports::Report;

// Dereferences the parse result unchecked, so it is meant for literals that are known to parse.
Url url(const char* text) {
    return *Url::parse(text);
}

// By default the action is one whose frame is not known, which is the state apply() is there to
// resolve.
NavigationAction asked(const char* address, Target target = Target::unknownFrame,
                       bool redirect = false) {
    NavigationAction action;
    action.target = target;
    action.url = url(address);
    action.redirect = redirect;
    return action;
}

// Only the top document's own word makes a navigation the window's; a frame's report is
// about that frame, and nobody's report vouches for where a server redirects.
TEST(FrameReportsTest, AReportSpeaksOnlyForTheFrameThatSentIt) {
    const char* page = "https://studio.example/books/2";
    struct Case {
        const char* name;
        std::vector<Report> reports;
        NavigationAction action;
        Target target;
        bool download;
    };
    // A report lists its address, whether the top document sent it, and whether it is a download.
    // When both kinds of sender report one address, the top document's report wins even if it came
    // second. In the last case the new window stays the target, and the report adds just the
    // download.
    const std::vector<Case> cases = {
        {"nobody reported it", {}, asked(page), Target::unknownFrame, false},
        {"the top document's own",
         {{url(page), true, false}},
         asked(page),
         Target::mainFrame,
         false},
        {"a frame's own", {{url(page), false, false}}, asked(page), Target::subframe, false},
        {"a frame's report first, then the top document's",
         {{url(page), false, false}, {url(page), true, false}},
         asked(page),
         Target::mainFrame,
         false},
        {"another address",
         {{url("https://studio.example/books/3"), true, false}},
         asked(page),
         Target::unknownFrame,
         false},
        {"a redirect to a reported address",
         {{url(page), true, false}},
         asked(page, Target::unknownFrame, true),
         Target::unknownFrame,
         false},
        {"a download link in a frame",
         {{url(page), false, true}},
         asked(page),
         Target::subframe,
         true},
        {"a download link asking for a new window",
         {{url(page), false, true}},
         asked(page, Target::newWindow),
         Target::newWindow,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so no report is left over from the one before.
        FrameReports reports;
        for (const auto& report : c.reports) {
            reports.record(report);
        }
        // apply() changes the action in place and the cases are const, so it works on a copy.
        NavigationAction action = c.action;
        reports.apply(action);
        EXPECT_EQ(action.target, c.target);
        EXPECT_EQ(action.shouldPerformDownload, c.download);
    }
}

TEST(FrameReportsTest, EachReportAndTheApplicationsOwnLoadCountOnce) {
    FrameReports reports;
    reports.record({url("https://studio.example/a"), true, false});
    // A click and the navigation it starts report the same thing: one report.
    reports.record({url("https://studio.example/a"), true, false});
    NavigationAction first = asked("https://studio.example/a");
    reports.apply(first);
    EXPECT_EQ(first.target, Target::mainFrame);
    // The two equal records were merged into one and the first navigation used it up. Had both
    // been kept, this one would be taken for the top document's as well.
    NavigationAction again = asked("https://studio.example/a");
    reports.apply(again);
    EXPECT_EQ(again.target, Target::unknownFrame);

    // No frame reports this load, so the application announces it. The announcement is used up in
    // the same way, and the later navigation to the same address is unknown again.
    reports.expectMainFrameLoad(url("https://studio.example/books"));
    NavigationAction load = asked("https://studio.example/books");
    reports.apply(load);
    EXPECT_EQ(load.target, Target::mainFrame);
    NavigationAction later = asked("https://studio.example/books");
    reports.apply(later);
    EXPECT_EQ(later.target, Target::unknownFrame);
}

TEST(FrameReportsTest, ReportsEndWithThePageAndAreBounded) {
    FrameReports reports;
    reports.record({url("https://studio.example/a"), true, false});
    // The report had not been used yet, so the commit alone is what removes it.
    reports.pageCommitted();
    NavigationAction action = asked("https://studio.example/a");
    reports.apply(action);
    EXPECT_EQ(action.target, Target::unknownFrame);

    // Frames that report and never navigate: the oldest report gives way to the newest.
    const auto nth = [](size_t n) { return "https://studio.example/" + std::to_string(n); };
    // The bound is inclusive, which records one report more than fits: numbers 0 to maxReports.
    // Number 0 is therefore the one pushed out.
    for (size_t n = 0; n <= FrameReports::maxReports; ++n) {
        reports.record({*Url::parse(nth(n)), false, false});
    }
    NavigationAction oldest = asked(nth(0).c_str());
    reports.apply(oldest);
    EXPECT_EQ(oldest.target, Target::unknownFrame);
    NavigationAction newest = asked(nth(FrameReports::maxReports).c_str());
    reports.apply(newest);
    // The reports came from frames, so a match gives subframe, while unknownFrame would mean that
    // the report was lost.
    EXPECT_EQ(newest.target, Target::subframe);
}

}  // namespace
}  // namespace quorla
