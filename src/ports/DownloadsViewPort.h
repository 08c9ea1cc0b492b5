#pragma once

#include <vector>

#include "values/DownloadRow.h"

namespace quorla {

// A window's view of the application's downloads: a button in its header bar that opens
// the list. What the user does there comes back through the window's observer.
class DownloadsViewPort {
public:
    virtual ~DownloadsViewPort() = default;
    // The whole list, newest first. The button shows from the first download of the run on.
    virtual void showDownloads(const std::vector<DownloadRow>& rows) = 0;
    // Opens the list, for the user to see what became of a download; false when the window
    // has no place to open it from (its page draws the title bar).
    virtual bool revealDownloads() = 0;
};

}  // namespace quorla
