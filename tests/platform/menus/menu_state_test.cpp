// The menu subsystem's state: a reset destroys what it made for windows and
// forgets their bars, and the next use builds afresh.
#include "platform/menus/menu_state.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/menus/bar_geometry.h"
#include "platform/menus/menu_layout.h"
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
    // The bar has no place on the screen until the frame is painted, so the pending messages must
    // be dispatched before its rectangle is asked for.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    RECT bar;
    ASSERT_TRUE(menus::BarRectOnScreen(window.hwnd(), &bar)) << "painting the frame placed the bar";
    const HMENU system = GetSystemMenu(window.hwnd(), FALSE);
    ASSERT_TRUE(IsMenu(system));
    // Posting a request brings the request window into being, which gives the reset something to
    // destroy.
    ASSERT_TRUE(menus::PostOpenMenuPopup(window.hwnd(), 0));
    const HWND requests = menus::MenuSubsystem().requestWindow;
    ASSERT_TRUE(IsWindow(requests));
    // Takes the posted request off the queue without dispatching it, so no pop-up opens and no
    // tracking starts.
    while (PeekMessage(&msg, requests, 0, 0, PM_REMOVE)) {
    }

    menus::ResetMenuState();

    EXPECT_FALSE(IsMenu(system));
    EXPECT_FALSE(IsWindow(requests));
    EXPECT_FALSE(menus::BarRectOnScreen(window.hwnd(), &bar));
    EXPECT_FALSE(menus::IsTracking());
    // Asking again builds a new system menu, and its handle must differ so that a stale copy of
    // the old one cannot match it.
    const HMENU fresh = GetSystemMenu(window.hwnd(), FALSE);
    EXPECT_TRUE(IsMenu(fresh));
    EXPECT_NE(fresh, system);
    EXPECT_TRUE(IsMenu(window.bar())) << "the window's own menu is not the subsystem's";
}

TEST(MenuState, AResetDestroysTheMenusNoWindowHoldsTheAcceleratorsAndTheMeasures) {
    MenuTestWindow window(R"(
POPUP "&File"
    MENUITEM "E&xit", 10
END
)");
    const HMENU loose = CreatePopupMenu();
    const HMENU looseBar = CreateMenu();
    AppendMenu(looseBar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Edit");
    // Fetched before the reset, since afterwards the bar can no longer be asked for its pop-up.
    const HMENU loosePopup = GetSubMenu(looseBar, 0);
    const ACCEL entry{FVIRTKEY | FCONTROL, 'N', 305};
    const HACCEL accelerators = CreateAcceleratorTable(&entry, 1);
    ASSERT_NE(accelerators, nullptr);
    const int itemHeight = menus::Metrics().itemHeight;
    // The handle is kept across the reset, and GetTextMetrics serves as the probe: it succeeds
    // while the DC lives and fails once it is deleted.
    const HDC measuring = menus::MeasuringDC();
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(measuring, &tm));

    menus::ResetMenuState();

    EXPECT_FALSE(IsMenu(loose));
    EXPECT_FALSE(IsMenu(looseBar));
    EXPECT_FALSE(IsMenu(loosePopup));
    EXPECT_FALSE(DestroyAcceleratorTable(accelerators)) << "already gone";
    EXPECT_FALSE(GetTextMetrics(measuring, &tm)) << "the measuring DC is deleted";
    // This has to come before the call to Metrics further down, which measures again and fills the
    // value.
    EXPECT_FALSE(menus::MenuSubsystem().metrics.has_value());
    EXPECT_TRUE(IsMenu(window.bar()));
    EXPECT_TRUE(IsMenu(window.popup(0))) << "a held bar keeps its pop-ups";
    EXPECT_NE(CreatePopupMenu(), loose) << "an old handle never names a new menu";
    EXPECT_EQ(menus::Metrics().itemHeight, itemHeight) << "measured afresh, alike";
    EXPECT_TRUE(GetTextMetrics(menus::MeasuringDC(), &tm));
    // The pop-up created for the handle comparison belongs to no window, and a new measuring DC
    // was made as well; this second reset clears both away.
    menus::ResetMenuState();
}

}  // namespace
}  // namespace win::testing
