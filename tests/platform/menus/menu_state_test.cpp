// The menu subsystem's state: a reset destroys what it made for windows and
// forgets their bars, and the next use builds afresh.
#include "platform/menus/menu_state.h"

#include <gtest/gtest.h>

#include "platform/menus/bar_geometry.h"
#include "platform/menus/menu_tracker.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "tests/platform/menus/menu_test_window.h"

namespace win::testing {
namespace {

TEST(MenuState, AResetDestroysTheSystemMenusAndTheRequestWindowAndForgetsTheBars) {
    MenuTestWindow window(R"(
POPUP "&File"
    MENUITEM "E&xit", 10
END
)");
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    RECT bar;
    ASSERT_TRUE(menus::BarRectOnScreen(window.hwnd(), &bar)) << "painting the frame placed the bar";
    const HMENU system = GetSystemMenu(window.hwnd(), FALSE);
    ASSERT_TRUE(IsMenu(system));
    ASSERT_TRUE(menus::PostOpenMenuPopup(window.hwnd(), 0));
    const HWND requests = menus::MenuSubsystem().requestWindow;
    ASSERT_TRUE(IsWindow(requests));
    while (PeekMessage(&msg, requests, 0, 0, PM_REMOVE)) {
    }

    menus::ResetMenuState();

    EXPECT_FALSE(IsMenu(system));
    EXPECT_FALSE(IsWindow(requests));
    EXPECT_FALSE(menus::BarRectOnScreen(window.hwnd(), &bar));
    EXPECT_FALSE(menus::IsTracking());
    const HMENU fresh = GetSystemMenu(window.hwnd(), FALSE);
    EXPECT_TRUE(IsMenu(fresh));
    EXPECT_NE(fresh, system);
    EXPECT_TRUE(IsMenu(window.bar())) << "the window's own menu is not the subsystem's";
}

}  // namespace
}  // namespace win::testing
