/*
 * Checks how byte counts and ticks become a size, a fraction, a rate, a time left and a stall.
 * received() reports the bytes so far with the expected total, and tick() stands for a second
 * passing, so the tests set the pace themselves and do not wait. The text combines whichever of
 * these values are known at that moment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/DownloadProgress.h"

namespace quorla {
namespace {

// Units are steps of 1000, with one decimal from kB upwards. The unit is chosen after rounding:
// 999'949 is 999.9 kB, while 999'950 would round to 1000.0 kB and so becomes 1.0 MB.
TEST(DownloadProgress, SizesReadAsTheDesktopWritesThem) {
    const struct {
        std::uint64_t bytes;
        const char* shown;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1.0 kB"},
        {3'200'000, "3.2 MB"},
        {10'000'000, "10.0 MB"},
        {999'949, "999.9 kB"},
        {999'950, "1.0 MB"},
        {1'500'000'000, "1.5 GB"},
        {2'000'000'000'000, "2.0 TB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DownloadProgress::formatSize(c.bytes), c.shown) << c.bytes;
    }
}

// Rounds to the nearest unit: 89 seconds is 1.48 minutes and gives 1, 90 is 1.5 and gives 2. 3570
// seconds is 59.5 minutes, which rounds to 60 and is told as 1 hour.
TEST(DownloadProgress, TimeLeftIsSaidInTheLargestWholeUnit) {
    const struct {
        std::uint64_t seconds;
        const char* shown;
    } cases[] = {
        {0, "0 seconds left"},     {1, "1 second left"},  {59, "59 seconds left"},
        {60, "1 minute left"},     {89, "1 minute left"}, {90, "2 minutes left"},
        {3569, "59 minutes left"}, {3570, "1 hour left"}, {3 * 3600, "3 hours left"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DownloadProgress::formatTimeLeft(c.seconds), c.shown) << c.seconds;
    }
}

TEST(DownloadProgress, SizesAndTimeLeftOnceTheRateIsKnown) {
    DownloadProgress progress;
    progress.received(0, 10'000'000);
    EXPECT_EQ(progress.text(), "0 bytes of 10.0 MB") << "no rate yet, no time left";
    EXPECT_EQ(progress.fraction(), 0.0);
    for (int second = 1; second <= 3; ++second) {
        progress.received(static_cast<std::uint64_t>(second) * 400'000, 10'000'000);
        progress.tick();
    }
    ASSERT_TRUE(progress.rate());
    EXPECT_NEAR(*progress.rate(), 400'000, 1);
    // 8.8 MB remain at 400 kB a second, which makes 22 seconds.
    EXPECT_EQ(progress.text(), "1.2 MB of 10.0 MB \u2014 22 seconds left");
    EXPECT_DOUBLE_EQ(*progress.fraction(), 0.12);
}

TEST(DownloadProgress, AnUnknownSizeShowsOnlyWhatArrived) {
    DownloadProgress progress;
    progress.received(3'200'000, std::nullopt);
    progress.tick();
    EXPECT_EQ(progress.fraction(), std::nullopt);
    EXPECT_EQ(progress.secondsLeft(), std::nullopt);
    EXPECT_EQ(progress.text(), "3.2 MB");
    progress.received(3'200'000, 0);
    EXPECT_EQ(progress.fraction(), std::nullopt) << "an announced length of 0 says nothing";
}

TEST(DownloadProgress, ThirtyQuietSecondsAreAStallAndAnyByteEndsIt) {
    DownloadProgress progress;
    progress.received(1'000'000, 2'000'000);
    // This tick takes in the first million bytes, so it is not a quiet one. The loop adds 29 quiet
    // ticks and the tick after it is the thirtieth.
    progress.tick();
    for (int second = 1; second < DownloadProgress::stallSeconds; ++second) {
        progress.tick();
    }
    EXPECT_FALSE(progress.stalled()) << "29 quiet seconds";
    progress.tick();
    EXPECT_TRUE(progress.stalled());
    EXPECT_EQ(progress.text(), "Stalled \u2014 1.0 MB of 2.0 MB") << "no time left is told";

    // One more byte ends the stall at once, before the next tick.
    progress.received(1'000'001, 2'000'000);
    EXPECT_FALSE(progress.stalled());
    progress.tick();
    EXPECT_FALSE(progress.stalled());
}

}  // namespace
}  // namespace quorla
