// Dialogs open centred over the main window, whatever their size, and find
// their controls in client coordinates.
#include "views/dialog_placement.h"

#include <gtest/gtest.h>

#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "tests/views/dialogs/app_dialog_harness.h"
#include "views/about_dialog.h"
#include "views/help_button.h"
#include "views/telnet_dialog.h"

namespace appdialogs::testing {
namespace {

using win::automation::Driver;

TEST(CenteredDialogOriginTest, HalvesTruncateTowardZero) {
    struct Case {
        win::RECT main;
        win::RECT dialog;
        win::POINT expected;
    };
    const Case cases[] = {
        {{0, 0, 400, 300}, {0, 0, 100, 50}, {150, 125}},
        // Odd sizes: 401 / 2 = 200 and -101 / 2 = -50, not -51.
        {{0, 0, 401, 301}, {7, 9, 108, 60}, {150, 125}},
        // Where the dialog stands before does not matter, only its size.
        {{100, 50, 500, 350}, {-30, 900, 70, 950}, {250, 175}},
        // Larger than the main window: it reaches out on every side.
        {{200, 200, 300, 260}, {0, 0, 300, 200}, {100, 130}},
        {{-300, -100, -100, 0}, {0, 0, 51, 21}, {-225, -60}},
    };
    for (const Case& c : cases) {
        const win::POINT p = CenteredDialogOrigin(c.main, c.dialog);
        EXPECT_EQ(p.x, c.expected.x) << c.main.left << "," << c.main.right;
        EXPECT_EQ(p.y, c.expected.y) << c.main.top << "," << c.main.bottom;
    }
}

class DialogPlacementTest : public AppDialogTest {};

TEST_F(DialogPlacementTest, ADialogLargerThanTheMainWindowIsCentredOnIt) {
    placeMainWindow(300, 260, 150, 90);
    const win::RECT mainRect = [this] {
        win::RECT r{};
        win::GetWindowRect(main_, &r);
        return r;
    }();
    win::RECT dialogRect{};
    Run([this] { return ShowAboutDialog(main_); },
        [&](Driver& d) {
            win::HWND dialog = WaitForDialog(d, kAboutDialog);
            ASSERT_NE(dialog, nullptr);
            dialogRect = ScreenRect(d, dialog);
            Key(d, "Escape");
        });
    const win::POINT expected = CenteredDialogOrigin(mainRect, dialogRect);
    EXPECT_EQ(dialogRect.left, expected.x);
    EXPECT_EQ(dialogRect.top, expected.y);
    EXPECT_LT(dialogRect.left, mainRect.left);
    EXPECT_GT(dialogRect.right, mainRect.right);
    EXPECT_LT(dialogRect.top, mainRect.top);
    EXPECT_GT(dialogRect.bottom, mainRect.bottom);
    // The centres meet, give or take the truncated halves.
    EXPECT_LE(std::abs((dialogRect.left + dialogRect.right) - (mainRect.left + mainRect.right)), 2);
    EXPECT_LE(std::abs((dialogRect.top + dialogRect.bottom) - (mainRect.top + mainRect.bottom)), 2);
}

TEST_F(DialogPlacementTest, ControlRectIsTheControlsPlaceInTheClientArea) {
    ControlPlace place;
    win::RECT expected{160, 5, 0, 0};  // the help icon's template, in dialog units
    win::RECT window{};
    Run([this] { return ShowTelnetNotice(main_); },
        [&](Driver& d) {
            win::HWND dialog = WaitForDialog(d, kTelnetDialog);
            ASSERT_NE(dialog, nullptr);
            d.run([&] {
                place = ControlRect(dialog, kHelpButtonId);
                win::MapDialogRect(dialog, &expected);
                // An icon control takes the size of its icon.
                win::GetWindowRect(win::GetDlgItem(dialog, kHelpButtonId), &window);
            });
            Key(d, "Escape");
        });
    EXPECT_EQ(place.x, expected.left);
    EXPECT_EQ(place.y, expected.top);
    EXPECT_EQ(place.width, window.right - window.left);
    EXPECT_EQ(place.height, window.bottom - window.top);
}

}  // namespace
}  // namespace appdialogs::testing
