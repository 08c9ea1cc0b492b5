#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorla {

// How far a running download is, in the words a downloads list shows: sizes in the
// desktop's decimal units, the time left once a rate is known, and "Stalled" when nothing
// has arrived for a while. Time passes in whole seconds, told by tick(), so the estimate
// depends on nothing but what it is told.
class DownloadProgress {
public:
    // Nothing arriving for this many seconds is a stall.
    static constexpr int stallSeconds = 30;

    // The totals so far, as the engine reports them.
    void received(std::uint64_t bytes, std::optional<std::uint64_t> expected);
    // One second has passed.
    void tick();

    std::uint64_t receivedBytes() const { return received_; }
    std::optional<std::uint64_t> expectedBytes() const { return expected_; }
    // 0…1, or none when the size is unknown.
    std::optional<double> fraction() const;
    // Bytes a second, once a full second has been seen with something arriving.
    std::optional<double> rate() const { return rate_; }
    bool stalled() const { return quietSeconds_ >= stallSeconds; }
    // Seconds left, when both the size and the rate are known.
    std::optional<std::uint64_t> secondsLeft() const;
    // "3.2 MB of 10.0 MB — 12 seconds left", "3.2 MB", "Stalled — 3.2 MB of 10.0 MB".
    std::string text() const;

    // As the desktop writes a size: "512 bytes", "3.2 MB".
    static std::string formatSize(std::uint64_t bytes);
    // "12 seconds left", "1 minute left", "3 hours left".
    static std::string formatTimeLeft(std::uint64_t seconds);

private:
    std::uint64_t received_ = 0;
    std::optional<std::uint64_t> expected_;
    std::uint64_t receivedAtLastTick_ = 0;
    std::optional<double> rate_;
    int quietSeconds_ = 0;
};

}  // namespace quorla
