// Buttons: push, check and radio buttons report clicks with the 16-bit
// WM_COMMAND packing, keep their state, and draw their mark on the side
// their style asks for; a group box is see-through but for its frame and label.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/base/host.h"
#include "platform/base/surface.h"
#include "platform/user/user.h"
#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class ButtonTest : public DialogTest {};

// The fallback colour differs from the black the mark test looks for, so a query without an answer
// cannot pass for a mark.
std::uint32_t ScreenPixel(automation::Driver& d, int x, int y) {
    return d.query([&] { return host::ComposeScreen().at(x, y); }).value_or(0x123456);
}

TEST_F(ButtonTest, APushButtonClickNotifiesWithIdHandleAndCode) {
    // The script sends no Escape in this test. With 1026 in endIds, the click itself has to end
    // the dialog so that RunDialog returns.
    behaviour.endIds = {1026};
    HWND help = nullptr;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        help = Item(d, dialog, 1026);
        ClickItem(d, dialog, 1026);
    });
    // Calling back() on an empty vector is undefined, so this check has to be fatal.
    ASSERT_FALSE(notifications.empty());
    // The handle is cut to its low 16 bits because the packed message carries no more. The value
    // was saved inside the script, as the window is gone by now.
    EXPECT_EQ(notifications.back(), (Notification{1026, LowWord(help), BN_CLICKED}));
}

TEST_F(ButtonTest, ReleasingOffTheButtonOrClickingADisabledOneDoesNothing) {
    std::vector<Notification> seen;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        // Notifications from opening the dialog are dropped first, so what is collected below
        // comes from the drag and the click.
        ClearNotifications(d);
        const RECT help = ScreenRect(d, Item(d, dialog, 1026));
        // The press lands 3 pixels inside the corner and the release 40 pixels outside it, so the
        // button sees a press without a release over it.
        d.drag(help.left + 3, help.top + 3, help.left - 40, help.top - 40);
        d.run([&] { EnableWindow(GetDlgItem(dialog, 1026), FALSE); });
        ClickItem(d, dialog, 1026);
        // Copied before Escape, so closing the dialog adds nothing to the list.
        seen = Notifications(d);
        Key(d, "Escape");
    });
    for (const auto& n : seen)
        EXPECT_NE(n.id, 1026) << "code " << n.code;
}

TEST_F(ButtonTest, AutoCheckBoxesToggleWithMouseAndSpace) {
    std::vector<UINT> states;
    HWND box = nullptr;
    std::vector<Notification> seen;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        box = Item(d, dialog, 1045);
        auto state = [&] {
            // 9 is no button state, so a query without an answer fails the comparison with the
            // expected states.
            return d.query([&] { return IsDlgButtonChecked(dialog, 1045); }).value_or(9);
        };
        ClearNotifications(d);
        ClickItem(d, dialog, 1045);
        states.push_back(state());
        // The click before this also gave the box the focus, so Space needs no Tab first.
        Key(d, "Space");
        states.push_back(state());
        d.run([&] { CheckDlgButton(dialog, 1045, BST_CHECKED); });
        states.push_back(state());
        seen = Notifications(d);
        Key(d, "Escape");
    });
    EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
    const Notification click{1045, LowWord(box), BN_CLICKED};
    // The mouse click and the Space key account for the two. A third would mean that
    // CheckDlgButton had notified as well.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), click), 2)
        << "CheckDlgButton changes the state without a notification";
}

TEST_F(ButtonTest, TheMarkSitsLeftOfTheTextOrRightWithLeftText) {
    bool plainMarkLeft = false;
    bool leftTextMarkRight = false;
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        // The pixels are read from the composed screen, so the dialog must have finished painting.
        d.waitIdle();
        const std::uint32_t frame = 0x000000;
        const RECT plain = ScreenRect(d, Item(d, dialog, 1045));
        const int plainMiddle = (plain.top + plain.bottom) / 2;
        // The middle row crosses the box, whose frame touches the edge of the control. Both ends
        // are checked, so a black line across the whole control would not pass. The right side of
        // a RECT lies just outside it, hence the -1.
        plainMarkLeft = ScreenPixel(d, plain.left, plainMiddle) == frame &&
                        ScreenPixel(d, plain.right - 1, plainMiddle) != frame;
        const RECT left = ScreenRect(d, Item(d, dialog, 1015));
        const int leftMiddle = (left.top + left.bottom) / 2;
        leftTextMarkRight = ScreenPixel(d, left.right - 1, leftMiddle) == frame &&
                            ScreenPixel(d, left.left, leftMiddle) != frame;
        Key(d, "Escape");
    });
    EXPECT_TRUE(plainMarkLeft);
    EXPECT_TRUE(leftTextMarkRight);
}

// A group box frames controls that lie inside it: repainting it alone must
// not wipe them.
TEST_F(ButtonTest, AGroupBoxRepaintedAloneLeavesTheControlsItFramesShowing) {
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
    // Reads the rectangle row by row from one composed screen, so two results can be compared
    // pixel by pixel.
    const auto fieldPixels = [](automation::Driver& d, const RECT& r) {
        return d
            .query([&] {
                std::vector<std::uint32_t> pixels;
                const Surface& screen = host::ComposeScreen();
                for (int y = r.top; y < r.bottom; ++y) {
                    for (int x = r.left; x < r.right; ++x)
                        pixels.push_back(screen.at(x, y));
                }
                return pixels;
            })
            .value_or(std::vector<std::uint32_t>{});
    };
    RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        // The field gets text so that there is something to lose if the group box paints over it.
        d.run([&] { SetDlgItemText(dialog, 1042, "gopher.example"); });
        d.waitIdle();
        const RECT field = ScreenRect(d, Item(d, dialog, 1042));
        before = fieldPixels(d, field);
        d.run([&] {
            for (HWND child = GetWindow(dialog, GW_CHILD); child;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                char text[32] = {};
                GetWindowText(child, text, sizeof text);
                // The group box is found by its caption while walking the children of the dialog.
                if (std::string_view(text) == "Server Defaults:") {
                    InvalidateRect(child, nullptr, TRUE);
                    // UpdateWindow paints at once, and only this window was invalidated, so the
                    // field gets no request of its own that would repair damage before the second
                    // reading.
                    UpdateWindow(child);
                }
            }
        });
        d.waitIdle();
        after = fieldPixels(d, field);
        Key(d, "Escape");
    });
    // A query without an answer gives an empty vector, and two empty ones would compare equal, so
    // the first is checked to hold pixels.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(after, before);
}

TEST_F(ButtonTest, AnAutoRadioClickChecksItAndClearsItsGroup) {
    std::vector<UINT> afterClick;
    std::vector<UINT> afterCheckRadio;
    RunDialog(901, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 901);
        ASSERT_NE(dialog, nullptr);
        auto states = [&] {
            return d
                .query([&] {
                    return std::vector<UINT>{IsDlgButtonChecked(dialog, 11),
                                             IsDlgButtonChecked(dialog, 12),
                                             IsDlgButtonChecked(dialog, 13)};
                })
                .value_or(std::vector<UINT>{});
        };
        // Button 11 starts checked, so the click on 13 has something to clear. With nothing
        // checked, a missing group reset would go unnoticed.
        d.run([&] { CheckDlgButton(dialog, 11, BST_CHECKED); });
        ClickItem(d, dialog, 13);
        afterClick = states();
        // The arguments are the first and last id of the group and then the one to check, so 12 is
        // set and 11 and 13 are cleared.
        d.run([&] { CheckRadioButton(dialog, 11, 13, 12); });
        afterCheckRadio = states();
        Key(d, "Escape");
    });
    EXPECT_EQ(afterClick, (std::vector<UINT>{0, 0, 1}));
    EXPECT_EQ(afterCheckRadio, (std::vector<UINT>{0, 1, 0}));
}

}  // namespace
}  // namespace win::dialogs::testing
