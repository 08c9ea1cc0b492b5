/*
 * Turns byte totals and one-second ticks into a fraction, a smoothed rate and a status text.
 * received() stores the totals, tick() derives the rate from their growth since the tick before,
 * and the remaining methods only read or format.
 */
#include "core/DownloadProgress.h"

#include <cmath>
#include <cstdio>

namespace quorla {

void DownloadProgress::received(std::uint64_t bytes, std::optional<std::uint64_t> expected) {
    // Only growth ends a quiet spell; the same total reported again does not.
    if (bytes > received_) {
        quietSeconds_ = 0;
    }
    received_ = bytes;
    // A size of 0 counts as unknown, as fraction() would otherwise say 1.0 at once.
    expected_ = expected && *expected > 0 ? expected : std::nullopt;
}

void DownloadProgress::tick() {
    const std::uint64_t arrived = received_ - receivedAtLastTick_;
    receivedAtLastTick_ = received_;
    if (arrived == 0) {
        ++quietSeconds_;
    }
    // Smoothed, so one slow second does not swing the estimate; a stall drops it, as no
    // time left can be told then.
    const auto now = static_cast<double>(arrived);
    // After 1000 bytes a second, a second with 2000 gives 700 + 600 = 1300.
    rate_ = rate_ ? 0.7 * *rate_ + 0.3 * now : now;
    // A zero rate is dropped too, since secondsLeft() divides by it.
    if (stalled() || *rate_ <= 0) {
        rate_.reset();
    }
}

std::optional<double> DownloadProgress::fraction() const {
    if (!expected_) {
        return std::nullopt;
    }
    return received_ >= *expected_
               ? 1.0
               : static_cast<double>(received_) / static_cast<double>(*expected_);
}

std::optional<std::uint64_t> DownloadProgress::secondsLeft() const {
    if (!expected_ || !rate_ || received_ >= *expected_) {
        return std::nullopt;
    }
    // Rounded up, so the last part of a second reads as 1, not 0.
    return static_cast<std::uint64_t>(
        std::ceil(static_cast<double>(*expected_ - received_) / *rate_));
}

std::string DownloadProgress::text() const {
    std::string sizes = formatSize(received_);
    if (expected_) {
        sizes += " of " + formatSize(*expected_);
    }
    if (stalled()) {
        return "Stalled \u2014 " + sizes;
    }
    if (const auto left = secondsLeft()) {
        return sizes + " \u2014 " + formatTimeLeft(*left);
    }
    return sizes;
}

std::string DownloadProgress::formatSize(std::uint64_t bytes) {
    if (bytes < 1000) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    static const char* const units[] = {"kB", "MB", "GB", "TB", "PB"};
    double value = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    // Rounded as shown: 999 950 bytes read "1.0 MB", not "1000.0 kB".
    while (value >= 999.95 && unit + 1 < std::size(units)) {
        value /= 1000.0;
        ++unit;
    }
    // Beyond PB the number simply grows; the largest count, "18446.7 PB", still fits.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string DownloadProgress::formatTimeLeft(std::uint64_t seconds) {
    const auto say = [](std::uint64_t count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many) + " left";
    };
    if (seconds < 60) {
        return say(seconds, "second", "seconds");
    }
    // Rounded to the nearest minute: 90 seconds give 2. From 3570 seconds on this reaches 60 and
    // falls through to hours, where 3570 gives 1.
    if (const std::uint64_t minutes = (seconds + 30) / 60; minutes < 60) {
        return say(minutes, "minute", "minutes");
    }
    return say((seconds + 1800) / 3600, "hour", "hours");
}

}  // namespace quorla
