// Statics: an icon by resource id that shows and hides, and text labels.
#include <gtest/gtest.h>

#include "platform/base/host.h"
#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class StaticTest : public DialogTest {};

TEST_F(StaticTest, AnIconShowsItsPixelsAndHidesWithTheControl) {
    std::uint32_t shown = 0;
    std::uint32_t hidden = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND icon = Item(d, dialog, 1025);
        const RECT r = ScreenRect(d, icon);
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        shown = d.query([&] { return host::ComposeScreen().at(x, y); }).value_or(0);
        d.run([&] { ShowWindow(icon, SW_HIDE); });
        hidden = d.query([&] { return host::ComposeScreen().at(x, y); }).value_or(0);
        Key(d, "Escape");
    });
    EXPECT_EQ(shown, 0xFF0000u);
    EXPECT_NE(hidden, 0xFF0000u);
}

TEST_F(StaticTest, ClicksOnAStaticReachTheDialog) {
    int hit = 0;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        HWND icon = Item(d, dialog, 1025);
        hit = d.query([&] {
                   RECT r;
                   GetWindowRect(icon, &r);
                   return static_cast<int>(
                       SendMessage(icon, WM_NCHITTEST, 0, MAKEPOINTLPARAM(r.left + 1, r.top + 1)));
               }).value_or(0);
        Key(d, "Escape");
    });
    EXPECT_EQ(hit, HTTRANSPARENT) << "the dialogs' help icons rely on it";
}

}  // namespace
}  // namespace win::dialogs::testing
