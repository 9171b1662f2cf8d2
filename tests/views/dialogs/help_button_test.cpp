// The help icon opens help at its dialog's context only for a press and a
// release on its 24 x 20 area, and shows its pressed look in between.
#include "views/help_button.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "tests/views/dialogs/app_dialog_harness.h"
#include "views/dialog_placement.h"
#include "views/telnet_dialog.h"

namespace appdialogs::testing {
namespace {

using win::automation::Driver;
using win::host::MouseButton;

const char* const kTelnetHelp = "Tunnelix Help - Telnet dialog";

class HelpButtonTest : public AppDialogTest {
  protected:
    // Opens the Telnet notice, runs act with the icon's top-left corner in
    // screen coordinates and a point of the dialog away from the icon, and
    // returns the help window's caption afterwards.
    std::string helpAfter(
        const std::function<void(Driver&, win::POINT icon, win::POINT away)>& act) {
        Engine.DialogText = "guest";
        std::string caption = "<not run>";
        Run([this] { return ShowTelnetNotice(main_); },
            [&](Driver& d) {
                win::HWND dialog = WaitForDialog(d, kTelnetDialog);
                ASSERT_NE(dialog, nullptr);
                const ControlPlace place = d.query([&] {
                                                return ControlRect(dialog, kHelpButtonId);
                                            }).value_or(ControlPlace{});
                dialog_ = dialog;
                place_ = place;
                act(d, ScreenPoint(d, dialog, place.x, place.y), ScreenPoint(d, dialog, 20, 60));
                caption = HelpCaption(d);
                CloseHelp(d);
                ClickItem(d, dialog, win::IDCANCEL);
            });
        return caption;
    }
    // The inner 22 x 18 pixels of the button on the dialog's surface, which
    // are opaque in both images.
    std::vector<std::uint32_t> buttonFace(Driver& d) {
        return ClientBlock(d, dialog_, place_.x + 1, place_.y + 1, 22, 18);
    }

    win::HWND dialog_ = nullptr;
    ControlPlace place_;
};

TEST_F(HelpButtonTest, APressAndAReleaseOnTheAreaOpenHelpAtTheDialogsContext) {
    struct Case {
        const char* how;
        std::function<void(Driver&, win::POINT, win::POINT)> act;
        std::string expected;
    };
    const Case cases[] = {
        {"left click", [](Driver& d, win::POINT i, win::POINT) { d.click(i.x + 8, i.y + 8); },
         kTelnetHelp},
        {"right click",
         [](Driver& d, win::POINT i, win::POINT) { d.click(i.x + 8, i.y + 8, MouseButton::Right); },
         kTelnetHelp},
        {"click on the far corner",
         [](Driver& d, win::POINT i, win::POINT) { d.click(i.x + 23, i.y + 19); }, kTelnetHelp},
        {"click on the top-left corner",
         [](Driver& d, win::POINT i, win::POINT) { d.click(i.x, i.y); }, kTelnetHelp},
        {"click right of the area",
         [](Driver& d, win::POINT i, win::POINT) { d.click(i.x + 24, i.y + 8); }, ""},
        {"click below the area",
         [](Driver& d, win::POINT i, win::POINT) { d.click(i.x + 8, i.y + 20); }, ""},
        {"press elsewhere, release on the icon",
         [](Driver& d, win::POINT i, win::POINT a) { d.drag(a.x, a.y, i.x + 8, i.y + 8); }, ""},
        {"press on the icon, release elsewhere",
         [](Driver& d, win::POINT i, win::POINT a) { d.drag(i.x + 8, i.y + 8, a.x, a.y); }, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpAfter(c.act), c.expected) << c.how;
}

TEST_F(HelpButtonTest, APressShowsThePressedLookUntilAReleaseOnTheIcon) {
    std::vector<std::uint32_t> afterPress;
    std::vector<std::uint32_t> afterClick;
    std::vector<std::uint32_t> pressedIcon;
    std::vector<std::uint32_t> icon;
    auto inner = [](const std::vector<std::uint32_t>& block) {
        std::vector<std::uint32_t> out;
        for (int y = 1; y < 19; ++y) {
            for (int x = 1; x < 23; ++x)
                out.push_back(block[static_cast<std::size_t>(y * 24 + x)]);
        }
        return out;
    };
    helpAfter([&](Driver& d, win::POINT i, win::POINT a) {
        pressedIcon = inner(IconBlock(d, kHelpButtonPressedIcon, 0, 24, 20));
        icon = inner(IconBlock(d, kHelpButtonIcon, 0, 24, 20));
        d.drag(i.x + 8, i.y + 8, a.x, a.y);
        afterPress = buttonFace(d);
        d.drag(a.x, a.y, i.x + 8, i.y + 8);
        d.click(i.x + 8, i.y + 8);
        afterClick = buttonFace(d);
    });
    ASSERT_NE(pressedIcon, icon);
    EXPECT_EQ(afterPress, pressedIcon);
    EXPECT_EQ(afterClick, icon);
}

TEST_F(HelpButtonTest, AReleaseOutsideTheDialogLeavesThePressWaitingForTheNextRelease) {
    // The dialog does not capture the mouse: the release over the main
    // window goes there, and the next release on the icon still counts.
    const std::string caption = helpAfter([this](Driver& d, win::POINT i, win::POINT a) {
        const win::RECT mainRect = ScreenRect(d, main_);
        d.drag(i.x + 8, i.y + 8, mainRect.left + 10, mainRect.bottom - 10);
        d.drag(a.x, a.y, i.x + 8, i.y + 8);
    });
    EXPECT_EQ(caption, kTelnetHelp);
}

}  // namespace
}  // namespace appdialogs::testing
