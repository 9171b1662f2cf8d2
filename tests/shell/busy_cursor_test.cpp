// The busy cursor's animation: the engine asks for a frame per block, the
// cursor moves on at a pace a person sees, and every frame comes round.
#include "shell/busy_cursor.h"

#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "shell/shell_state.h"

namespace {

// The frame is kept in the global Shell, so it is reset on both sides of a test: nothing leaks in,
// and nothing leaks out to other suites.
class BusyCursorFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { Shell = ShellState{}; }
    void TearDown() override { Shell = ShellState{}; }
};

TEST_F(BusyCursorFrameTest, ARestartShowsTheFirstFrame) {
    // Any frame but the first, so that a result of 0 must come from the restart.
    Shell.BusyCursorFrame = 3;
    EXPECT_EQ(StepBusyCursorFrame(kBusyCursorRestart, 5000), 0);
}

TEST_F(BusyCursorFrameTest, BlocksInQuickSuccessionKeepTheFrameUp) {
    StepBusyCursorFrame(kBusyCursorRestart, 5000);
    // All these ticks lie within the first interval, the last one just short of its end.
    for (win::DWORD at = 5000; at < 5000 + kBusyCursorFrameMs; at += 7)
        EXPECT_EQ(StepBusyCursorFrame(kBusyCursorNextFrame, at), 0) << "at " << at;
}

TEST_F(BusyCursorFrameTest, TheFrameMovesOnOncePerIntervalAndComesRound) {
    StepBusyCursorFrame(kBusyCursorRestart, 5000);
    // Two full rounds, so the change from the last frame back to 0 is seen twice. The second call,
    // 1 ms after a step, must neither step again nor put off the next one.
    for (int step = 1; step <= 2 * kBusyCursorFrames; ++step) {
        const win::DWORD at = 5000 + step * kBusyCursorFrameMs;
        EXPECT_EQ(StepBusyCursorFrame(kBusyCursorNextFrame, at), step % kBusyCursorFrames);
        EXPECT_EQ(StepBusyCursorFrame(kBusyCursorNextFrame, at + 1), step % kBusyCursorFrames)
            << "a second block in the same interval stepped again";
    }
}

TEST_F(BusyCursorFrameTest, TheTickCountWrappingRoundKeepsThePace) {
    StepBusyCursorFrame(kBusyCursorRestart, 0xFFFFFFF0u);
    // From 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms, when subtracted without a sign. Comparing the
    // ticks themselves would see time running backwards.
    EXPECT_EQ(StepBusyCursorFrame(kBusyCursorNextFrame, 0x10), 0);
    EXPECT_EQ(StepBusyCursorFrame(kBusyCursorNextFrame, 0xFFFFFFF0u + kBusyCursorFrameMs), 1);
}

TEST_F(BusyCursorFrameTest, TheArrowCodeLeavesTheFrameForTheNextTransfer) {
    StepBusyCursorFrame(kBusyCursorRestart, 5000);
    StepBusyCursorFrame(kBusyCursorNextFrame, 5000 + kBusyCursorFrameMs);
    // Five intervals have gone by, but the arrow code does not count them: the frame stays at 1.
    EXPECT_EQ(StepBusyCursorFrame(kBusyCursorArrow, 5000 + 5 * kBusyCursorFrameMs), 1);
}

}  // namespace
