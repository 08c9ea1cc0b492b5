#pragma once

#include "values/LoadError.h"

namespace quorla {

// How the page in a web view loads, always reported on the main thread.
class PageLoadObserver {
public:
    virtual ~PageLoadObserver() = default;
    virtual void webViewURLChanged() = 0;
    virtual void webViewTitleChanged() = 0;
    virtual void webViewPageBackgroundChanged() = 0;
    // A main-frame load finished successfully.
    virtual void webViewDidFinish() = 0;
    // The main frame shows a new page.
    virtual void webViewDidCommit() = 0;
    // The main frame shows the page that sends a post of the application's own, where the
    // engine can post only from a page: a new page, but not yet the post's answer.
    virtual void webViewDidCommitPostForm() = 0;
    virtual void webViewDidFailLoad(const LoadError& error) = 0;
    virtual void webViewWebContentProcessDidTerminate() = 0;
    // Loading, its progress, the history or the editor's undo changed: what the window's
    // commands can do now.
    virtual void webViewNavigationStateChanged() = 0;
};

}  // namespace quorla
