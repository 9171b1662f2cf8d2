/*
 * Checks that screen changes are shown at most once per interval and that the latest one held back
 * is still shown when its time comes. The tests pass in every time themselves, so nothing sleeps
 * and the results are exact.
 */
#include "platform/presenter/frame_pacer.h"

#include <gtest/gtest.h>

namespace win::presenter {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

const Clock::time_point kStart{};

TEST(FramePacer, FirstScreenShowsAtOnce) {
    FramePacer pacer(16ms);
    EXPECT_TRUE(pacer.offer(kStart + 1s));
    EXPECT_EQ(pacer.framesShown(), 1);
    EXPECT_EQ(pacer.dueIn(kStart + 1s), -1);
}

TEST(FramePacer, ScreensWithinOneIntervalCoalesceIntoOnePendingFrame) {
    FramePacer pacer(16ms);
    const auto t0 = kStart + 1s;
    ASSERT_TRUE(pacer.offer(t0));
    // The hundredth offer comes at 10 ms, still within the interval, so 6 ms remain.
    for (int i = 1; i <= 100; ++i) {
        EXPECT_FALSE(pacer.offer(t0 + std::chrono::microseconds(100 * i)));
    }
    EXPECT_EQ(pacer.framesShown(), 1);
    EXPECT_EQ(pacer.dueIn(t0 + 10ms), 6);
    EXPECT_FALSE(pacer.takeDue(t0 + 10ms));
    EXPECT_TRUE(pacer.takeDue(t0 + 16ms));
    EXPECT_EQ(pacer.framesShown(), 2);
    // Shown: nothing is pending any more.
    EXPECT_FALSE(pacer.takeDue(t0 + 40ms));
}

TEST(FramePacer, WaitsAreCutShortOnlyForAPendingScreen) {
    FramePacer pacer(16ms);
    const auto t0 = kStart + 1s;
    pacer.offer(t0);
    EXPECT_EQ(pacer.boundWait(-1, t0 + 1ms), -1);
    EXPECT_EQ(pacer.boundWait(500, t0 + 1ms), 500);
    // Now a screen is pending and due at 16 ms, so 15 ms remain; shorter waits are kept.
    pacer.offer(t0 + 1ms);
    EXPECT_EQ(pacer.boundWait(-1, t0 + 1ms), 15);
    EXPECT_EQ(pacer.boundWait(500, t0 + 1ms), 15);
    EXPECT_EQ(pacer.boundWait(5, t0 + 1ms), 5);
    EXPECT_EQ(pacer.boundWait(0, t0 + 1ms), 0);
}

TEST(FramePacer, AScreenAfterAQuietSpellShowsAtOnce) {
    FramePacer pacer(16ms);
    const auto t0 = kStart + 1s;
    pacer.offer(t0);
    // Exactly one interval later already counts as due.
    EXPECT_TRUE(pacer.offer(t0 + 16ms));
    EXPECT_TRUE(pacer.offer(t0 + 500ms));
    EXPECT_EQ(pacer.framesShown(), 3);
}

TEST(FramePacer, ASecondOfConstantChangesShowsAtMostTheRefreshRate) {
    FramePacer pacer(std::chrono::nanoseconds(1'000'000'000 / 60));
    const auto t0 = kStart + 1s;
    // 10,000 steps of 100 microseconds make one second, or 60 intervals; the frame at the start
    // makes 61 the upper limit.
    for (int i = 0; i < 10'000; ++i) {
        const auto now = t0 + std::chrono::microseconds(100 * i);
        pacer.offer(now);
        pacer.takeDue(now);
    }
    pacer.takeDue(t0 + 2s);
    EXPECT_LE(pacer.framesShown(), 61);
    EXPECT_GE(pacer.framesShown(), 59);
}

}  // namespace
}  // namespace win::presenter
