#include "platform/presenter/headless_host.h"

#include <gtest/gtest.h>

#include <chrono>

namespace win::presenter {
namespace {

using namespace std::chrono_literals;

TEST(HeadlessHost, BurstsOfPresentsShowOneFrameThenTheLatestWhenItsSlotComes) {
    HeadlessHost host(50ms);
    Surface screen(8, 8);
    for (int i = 0; i < 1000; ++i) {
        host.present(screen);
    }
    EXPECT_EQ(host.framesShown(), 1);
    // An unlimited wait ends when the held-back screen is due, and shows it.
    const auto start = std::chrono::steady_clock::now();
    host.waitForEvents(-1);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(host.framesShown(), 2);
    EXPECT_LT(waited, 200ms);
    // Nothing pending: waiting shows nothing more.
    host.waitForEvents(0);
    EXPECT_EQ(host.framesShown(), 2);
}

TEST(HeadlessHost, HoldsTheLayersCompositionBackUntilTheNextFrameIsDue) {
    HeadlessHost host(50ms);
    EXPECT_TRUE(host.readyForFrame());
    host.present(Surface(8, 8));
    EXPECT_EQ(host.framesShown(), 1);
    // Within the interval the layer is told to wait instead of composing...
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(host.readyForFrame());
    }
    EXPECT_EQ(host.framesShown(), 1);
    // ...and the host composes the screen itself when the frame is due.
    host.waitForEvents(-1);
    EXPECT_EQ(host.framesShown(), 2);
}

// Nobody looks at the program's own headless host: it never has the layer
// compose a frame, however often the screen changes and however long it
// waits; the screen is composed only for whoever asks (a screenshot).
TEST(HeadlessHost, UnwatchedItNeverAsksTheLayerForAFrame) {
    HeadlessHost host;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(host.readyForFrame());
        host.waitForEvents(0);
    }
    host.waitForEvents(20);
    EXPECT_FALSE(host.readyForFrame());
    EXPECT_EQ(host.framesShown(), 0);
}

TEST(HeadlessHost, KeepsTheClipboardInMemory) {
    HeadlessHost host;
    EXPECT_EQ(host.clipboardText(), "");
    host.setClipboardText("caf\xC3\xA9\nline two");
    EXPECT_EQ(host.clipboardText(), "caf\xC3\xA9\nline two");
}

TEST(HeadlessHost, KeepsItsOwnCopyOfTheCursorShape) {
    HeadlessHost host;
    {
        host::CursorImage arrow;
        arrow.width = 2;
        arrow.height = 1;
        arrow.hotX = 1;
        arrow.argb = {0xFF000000u, 0x00000000u};
        host.setCursor(&arrow);
    }
    ASSERT_NE(host.cursor(), nullptr);
    EXPECT_EQ(host.cursor()->width, 2);
    EXPECT_EQ(host.cursor()->hotX, 1);
    EXPECT_EQ(host.cursor()->argb, (std::vector<std::uint32_t>{0xFF000000u, 0x00000000u}));
    host.setCursor(nullptr);
    EXPECT_EQ(host.cursor(), nullptr);
}

TEST(HeadlessHost, AnUnlimitedWaitStillReturnsSoTheLayerCanSeeSignals) {
    HeadlessHost host;
    const auto start = std::chrono::steady_clock::now();
    host.waitForEvents(-1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

}  // namespace
}  // namespace win::presenter
