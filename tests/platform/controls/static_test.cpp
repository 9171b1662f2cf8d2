// Statics: an icon by resource id that shows and hides, and text labels.
#include <gtest/gtest.h>

#include "platform/base/host.h"
#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class StaticTest : public DialogTest {};

// Both samples come from the same screen point, one before and one after the hide, so only the
// icon's visibility differs between them.
TEST_F(StaticTest, AnIconShowsItsPixelsAndHidesWithTheControl) {
    std::uint32_t shown = 0;
    std::uint32_t hidden = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND icon = Item(d, dialog, 1025);
        const RECT r = ScreenRect(d, icon);
        // The middle of the icon's screen rectangle is sampled, well away from its edges.
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        // A query that gives no answer yields 0, which cannot pass for the red expected in shown.
        shown = d.query([&] { return host::ComposeScreen().at(x, y); }).value_or(0);
        d.run([&] { ShowWindow(icon, SW_HIDE); });
        hidden = d.query([&] { return host::ComposeScreen().at(x, y); }).value_or(0);
        // Escape ends the dialog; only then does RunDialog return and let the expectations run.
        Key(d, "Escape");
    });
    EXPECT_EQ(shown, 0xFF0000u);
    EXPECT_NE(hidden, 0xFF0000u);
}

TEST_F(StaticTest, AClickOnAnIconReachesTheDialogAtItsClientPoint) {
    std::vector<POINT> presses;
    // The hook sees each message the dialog procedure gets, so a press is recorded only if it
    // reaches the dialog rather than stopping at the icon.
    behaviour.onMessage = [&](HWND, UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_LBUTTONDOWN)
            presses.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    };
    RECT icon{};
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND control = Item(d, dialog, 1025);
        // Read while the dialog is open, because the control's window no longer exists once
        // RunDialog returns.
        icon = d.query([&] { return ClientRelative(dialog, control); }).value_or(RECT{});
        ClickItem(d, dialog, 1025);
        Key(d, "Escape");
    });
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].x, (icon.left + icon.right) / 2);
    EXPECT_EQ(presses[0].y, (icon.top + icon.bottom) / 2);
}

}  // namespace
}  // namespace win::dialogs::testing
