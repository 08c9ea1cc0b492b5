#pragma once

#include "ports/DownloadHandler.h"
#include "ports/NavigationDelegate.h"
#include "ports/PageLoadObserver.h"
#include "ports/PageUIDelegate.h"
#include "ports/ScriptMessageHandler.h"

namespace quorla {

// Who a web view reports to, by role; each outlives the view.
struct WebViewDelegates {
    PageLoadObserver& load;
    NavigationDelegate& navigation;
    PageUIDelegate& ui;
    ScriptMessageHandler& messages;
    DownloadHandler& downloads;
};

}  // namespace quorla
