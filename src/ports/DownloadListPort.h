#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quorla {

// The rows of a window's running downloads.
class DownloadListPort {
public:
    virtual ~DownloadListPort() = default;
    // A download's name, how far it is (0…1, or none when the size is unknown), its sizes
    // and time left in words, and a Cancel button (a null callback keeps the one it has).
    virtual void showDownload(int id, const std::string& name, std::optional<double> fraction,
                              const std::string& status, std::function<void()> onCancel) = 0;
    virtual void removeDownload(int id) = 0;
};

}  // namespace quorla
