#pragma once

#include <memory>

#include "ports/DownloadDelegate.h"
#include "ports/DownloadPort.h"

namespace quorla {

// Takes on the downloads a web view starts.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    // A navigation became a download; the delegate returned is told the rest.
    virtual std::shared_ptr<DownloadDelegate> webViewDownloadStarted(
        std::shared_ptr<DownloadPort> download) = 0;
};

}  // namespace quorla
