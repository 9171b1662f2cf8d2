// The desktop: geometry, states, z-order, activation, frames moved and sized
// with the mouse, owned pop-ups, icons.
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/user/core_state.h"
#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

// Red as screenPixel returns it, with the red byte highest. A GDI colour keeps red in the lowest
// byte, so RGB(255, 0, 0) is 0x0000FF there and the two forms must not be compared directly.
constexpr std::uint32_t kRed = 0xFF0000;

// A WS_OVERLAPPEDWINDOW at (100, 100), 300 x 200: a 4-pixel frame, a
// 20-pixel caption (19 and the line under it), so the client area starts at
// (104, 124) and measures 292 x 172.
class WindowManager : public UserTest {
  protected:
    // Shown at once and pumped, so the creation messages and the first paint are over when the
    // test body goes on. They stay in the log, which is why tests that count messages call
    // clearLog first. Each new frame also takes activation and the top place among ordinary
    // windows.
    HWND frame(int x = 100, int y = 100) {
        HWND hwnd = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 200);
        pump();
        return hwnd;
    }

    // Paints straight to the window, outside WM_PAINT. The colour exists only as pixels, and a
    // later repaint would erase it to the class's white brush, so finding it again shows that the
    // old contents were kept.
    void fillClient(HWND hwnd, COLORREF color) {
        HDC dc = GetDC(hwnd);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH b = CreateSolidBrush(color);
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(hwnd, dc);
    }

    // The desktop's first child is the highest window in the z-order, whether it is active or not.
    HWND topWindow() { return GetWindow(GetDesktopWindow(), GW_CHILD); }

    // Screen coordinates of the whole window, frame and caption included.
    static RECT rectOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
};

// The width loses the frame twice, 300 - 2 * 4 = 292, and the height the frame twice and the
// caption once, 200 - 8 - 20 = 172. AdjustWindowRect has to do the same sum backwards. The
// desktop's right and bottom equal its size because it starts at (0, 0).
TEST_F(WindowManager, FrameGeometryAndCoordinateMapping) {
    HWND hwnd = frame();
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 292);
    EXPECT_EQ(client.bottom, 172);
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    EXPECT_EQ(p.x, 104);
    EXPECT_EQ(p.y, 124);
    ScreenToClient(hwnd, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    RECT adjusted{0, 0, 292, 172};
    AdjustWindowRect(&adjusted, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(adjusted.right - adjusted.left, 300);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 200);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 1024);
    EXPECT_EQ(desktop.bottom, 768);
}

TEST_F(WindowManager, DefaultPlacementsCascadeFromTheCornerOnceTheCountIsReset) {
    // The cascade count lives in the shared core state and moves on with default placements, so
    // the expected positions hold only when counting starts from zero.
    user::Core().cascade = 0;
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // Nine windows, one more than the cycle of eight: the last has i = 8, and 8 % 8 = 0 puts it
    // back in the corner. The 0 passed for y is no position, since CW_USEDEFAULT for x decides
    // both coordinates.
    for (int i = 0; i < 9; ++i) {
        const HWND hwnd = makeWindow(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0);
        const int expected = step * (i % 8);
        EXPECT_EQ(rectOf(hwnd).left, expected) << i;
        EXPECT_EQ(rectOf(hwnd).top, expected) << i;
    }
}

TEST_F(WindowManager, AWindowCreatedHiddenHearsItsSizeWhenFirstShown) {
    HWND hwnd = makeWindow(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    EXPECT_EQ(count(hwnd, WM_SIZE), 0) << "a saved state read at start-up must survive creation";
    ShowWindow(hwnd, SW_SHOWMINIMIZED);
    auto sizes = messagesFor(hwnd, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);
    // A second window is needed because the first has already had its first show. This one takes
    // the ordinary path and must hear its position as well as its size.
    HWND other = makeWindow(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    ShowWindow(other, SW_SHOWNORMAL);
    sizes = messagesFor(other, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
    EXPECT_EQ(count(other, WM_MOVE), 1);
    ShowWindow(other, SW_SHOWNORMAL);
    EXPECT_EQ(count(other, WM_SIZE), 1) << "only the first show";
}

TEST_F(WindowManager, ShowCommandsChangeTheStateAndReportTheSize) {
    HWND hwnd = frame();
    int positions = 0;
    // Set after frame() has pumped, so the changes made by creation are not counted. Returning
    // nullopt lets the message go on to the default handling, which is where WM_SIZE and WM_MOVE
    // come from.
    handler() = [&](HWND h, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_WINDOWPOSCHANGED) {
            auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            EXPECT_NE(pos, nullptr);
            if (pos != nullptr) {
                EXPECT_EQ(pos->hwnd, h);
                // When the message arrives the window must already have its new rectangle, so the
                // width it carries is compared with what GetWindowRect says at that moment.
                RECT r = rectOf(h);
                EXPECT_EQ(pos->cx, r.right - r.left);
                ++positions;
            }
        }
        return std::nullopt;
    };
    struct Case {
        int command;
        UINT sizeKind;
        bool iconic, zoomed;
        RECT rect;
    };
    // The order of the rows matters, as each command starts from the state the row before it left.
    // Maximised, the 4-pixel frame hangs over every edge of the 1024 x 768 screen, giving -4 to
    // 1028 and -4 to 772. For the icon only the 32 x 32 size is compared, because its place is the
    // window manager's choice.
    const Case cases[] = {
        {SW_SHOWMINIMIZED, SIZE_MINIMIZED, true, false, {0, 0, 32, 32}},
        {SW_RESTORE, SIZE_RESTORED, false, false, {100, 100, 400, 300}},
        {SW_SHOWMAXIMIZED, SIZE_MAXIMIZED, false, true, {-4, -4, 1028, 772}},
        {SW_SHOWNORMAL, SIZE_RESTORED, false, false, {100, 100, 400, 300}},
    };
    for (const Case& c : cases) {
        clearLog();
        ShowWindow(hwnd, c.command);
        auto sizes = messagesFor(hwnd, WM_SIZE);
        ASSERT_EQ(sizes.size(), 1u) << "command " << c.command;
        EXPECT_EQ(sizes[0].wParam, c.sizeKind);
        EXPECT_EQ(IsIconic(hwnd) != 0, c.iconic);
        EXPECT_EQ(IsZoomed(hwnd) != 0, c.zoomed);
        RECT r = rectOf(hwnd);
        if (c.iconic) {
            EXPECT_EQ(r.right - r.left, 32);
            EXPECT_EQ(r.bottom - r.top, 32);
        } else {
            EXPECT_TRUE(EqualRect(&r, &c.rect)) << r.left << "," << r.top << "," << r.right;
        }
    }
    // One WM_WINDOWPOSCHANGED for each of the four commands.
    EXPECT_EQ(positions, 4);
}

TEST_F(WindowManager, OwnedPopupHidesWithItsMinimisedOwnerAndComesBack) {
    HWND owner = frame();
    HWND popup = makeWindow(WS_POPUP | WS_BORDER | WS_VISIBLE, 120, 250, 100, 40, owner);
    // Has the same owner but was never shown. Restoring the owner must therefore remember which
    // pop-ups the minimising hid, and not simply show everything it owns.
    HWND hiddenPopup = makeWindow(WS_POPUP, 120, 250, 100, 40, owner);
    pump();
    ShowWindow(owner, SW_SHOWMINIMIZED);
    EXPECT_FALSE(IsWindowVisible(popup));
    ShowWindow(owner, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_FALSE(IsWindowVisible(hiddenPopup)) << "only what was shown comes back";
}

TEST_F(WindowManager, ClickActivatesAndRaisesWithOwnedPopupsAboveTheirOwner) {
    HWND a = frame(100, 100);
    HWND popup = makeWindow(WS_POPUP | WS_VISIBLE, 130, 260, 50, 30, a);
    HWND b = frame(200, 150);
    pump();
    ASSERT_EQ(GetActiveWindow(), b);
    ASSERT_EQ(topWindow(), b);
    clearLog();
    // Window a covers x 100 to 400 and b starts at x = 200, so x = 120 reaches a. The pop-up
    // starts at x = 130 and y = 260, so it is not hit either.
    click(120, 200);  // in a's client area, clear of b
    pump();
    EXPECT_EQ(GetActiveWindow(), a);
    // Raising a brings its pop-up along and keeps it on top, so the order from the top is popup,
    // a, b, although it was a that was clicked.
    EXPECT_EQ(topWindow(), popup);
    EXPECT_EQ(GetWindow(popup, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    auto deactivated = messagesFor(b, WM_ACTIVATE);
    auto activated = messagesFor(a, WM_ACTIVATE);
    ASSERT_EQ(deactivated.size(), 1u);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(deactivated[0].wParam, WA_INACTIVE);
    EXPECT_EQ(activated[0].wParam, WA_CLICKACTIVE);
    EXPECT_EQ(GetFocus(), a) << "DefWindowProc gives an activated window the focus";
    EXPECT_EQ(count(a, WM_LBUTTONDOWN), 1) << "the activating click still arrives";
}

TEST_F(WindowManager, NotTopmostLeavesAnOrdinaryWindowWhereItIs) {
    HWND a = frame(100, 100);
    HWND b = frame(200, 150);
    // SWP_NOZORDER is left out on purpose here: HWND_NOTOPMOST itself must have no effect on the
    // order of a window that is not topmost. The move by 10 pixels in the same call still has to
    // happen.
    SetWindowPos(a, HWND_NOTOPMOST, 110, 100, 300, 200, SWP_NOACTIVATE | SWP_FRAMECHANGED);
    EXPECT_EQ(topWindow(), b);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(rectOf(a).left, 110);
}

TEST_F(WindowManager, UncoveringAWindowNeedsNoRepaint) {
    HWND under = frame(100, 100);
    fillClient(under, RGB(255, 0, 0));
    HWND cover = frame(100, 100);
    // Makes sure the cover really hides the red first; otherwise the last check would pass without
    // anything having been uncovered.
    ASSERT_NE(screenPixel(200, 200), kRed);
    clearLog();
    // The two zeros are ignored because of SWP_NOSIZE. At (600, 400) the cover is clear of the
    // other window, whose right and bottom edges are 400 and 300.
    SetWindowPos(cover, nullptr, 600, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    EXPECT_EQ(count(under, WM_PAINT), 0);
    EXPECT_EQ(screenPixel(200, 200), kRed);
}

TEST_F(WindowManager, DraggingTheCaptionMovesTheWindow) {
    HWND hwnd = frame();
    clearLog();
    // The caption lies between y = 104 and 124, so y = 110 grabs it. The whole gesture is fed in
    // before pump, so a drag that reads its own input finds both the moves and the release
    // waiting.
    press(200, 110);
    moveMouse(250, 150);
    moveMouse(300, 210);
    release(300, 210);
    pump();
    RECT r = rectOf(hwnd);
    // The pointer went from (200, 110) to (300, 210), so the corner moves by (100, 100) from (100,
    // 100). The move between the two must not be added a second time.
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_GE(count(hwnd, WM_MOVE), 1);
    EXPECT_EQ(count(hwnd, WM_SIZE), 0);
}

TEST_F(WindowManager, DraggingTheFrameCornerSizesTheWindowDownToTheMinimum) {
    HWND hwnd = frame();
    // The window ends at 400 and 300, exclusive, so (399, 299) is its last pixel and lies in the
    // corner of the frame. Pulling it 50 pixels out each way gives 350 x 250.
    press(399, 299);
    moveMouse(449, 349);
    release(449, 349);
    pump();
    RECT r = rectOf(hwnd);
    EXPECT_EQ(r.right - r.left, 350);
    EXPECT_EQ(r.bottom - r.top, 250);
    auto sizes = messagesFor(hwnd, WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // WM_SIZE carries the client width in the low word: 350 less the 4-pixel frame on both sides
    // is 342.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sizes.back().lParam)), 342);

    // The window now spans x 100 to 450. Taking the left edge to 600 would ask for a width of 450
    // - 600 = -150, so the minimum applies, and it has to be measured back from the right edge
    // instead of pushing the window along.
    press(100, 150);  // left edge
    moveMouse(600, 150);
    release(600, 150);
    pump();
    r = rectOf(hwnd);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(r.right, 450) << "the right edge stays put";
}

TEST_F(WindowManager, CaptionBoxesAndDoubleClicks) {
    HWND hwnd = frame();
    // The boxes sit at the right end of the caption, which stops at 400 - 4 = 396. The window is
    // restored before the next click because a maximised window has its boxes somewhere else.
    click(386, 112);  // maximise box
    pump();
    EXPECT_TRUE(IsZoomed(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    click(367, 112);  // minimise box
    pump();
    EXPECT_TRUE(IsIconic(hwnd));
    // The icon's place is read back instead of assumed, since the window manager chooses it.
    RECT icon = rectOf(hwnd);
    click(icon.left + 10, icon.top + 10);
    click(icon.left + 10, icon.top + 10);
    pump();
    EXPECT_FALSE(IsIconic(hwnd)) << "a double click on the icon restores";
    // The class lacks CS_DBLCLKS, but that style governs only the client area. Double clicks on a
    // caption or an icon are reported without it.
    click(200, 110);
    click(200, 110);
    pump();
    EXPECT_TRUE(IsZoomed(hwnd)) << "a double click on the caption maximises";
}

TEST_F(WindowManager, EscapeDuringADragPutsTheWindowBack) {
    HWND hwnd = frame();
    press(200, 110);
    moveMouse(400, 400);
    // Escape comes before the release, while the drag is still on with the window 200 pixels right
    // and 290 down. The release that follows must not set it down there.
    key(VK_ESCAPE);
    release(400, 400);
    pump();
    EXPECT_EQ(rectOf(hwnd).left, 100);
    EXPECT_EQ(rectOf(hwnd).top, 100);
}

TEST_F(WindowManager, AltF4ClosesTheActiveWindow) {
    HWND hwnd = frame();
    SetFocus(hwnd);
    // Alt stays down around the whole F4 press, which makes it a system key. The default handling
    // turns that into a close command, and the window ends up destroyed.
    host::InjectKey(VK_MENU, true);
    key(VK_F4);
    host::InjectKey(VK_MENU, false);
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowManager, TopmostWindowsStayAboveAndHiddenOnesLeaveTheScreen) {
    HWND tool = frame(50, 50);
    SetWindowPos(tool, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Created later and made active, yet it has to go in below the topmost window: activation and
    // z-order part ways here.
    HWND later = frame(60, 60);
    EXPECT_EQ(topWindow(), tool);
    EXPECT_EQ(GetActiveWindow(), later);
    // The point (200, 200) is still covered by the tool window while this is painted, so the red
    // has to be kept for a part that nobody can see yet.
    fillClient(later, RGB(255, 0, 0));
    // There is no pump between hiding the window and reading the pixel, so no WM_PAINT can have
    // put the red there.
    SetWindowPos(tool, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(tool));
    EXPECT_EQ(screenPixel(200, 200), kRed) << "the window under it shows without a repaint";
}

TEST_F(WindowManager, MaximiseAsksForTheLimits) {
    HWND hwnd = frame();
    // Answering with 0 ends the message, so the limits filled in here are the ones used. Without
    // them the window would take the whole screen and its frame would hang over the edges.
    // Position (10, 20) plus size 500 x 400 gives the rectangle to (510, 420).
    handler() = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_GETMINMAXINFO)
            return std::nullopt;
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxSize = {500, 400};
        info->ptMaxPosition = {10, 20};
        return 0;
    };
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT expected{10, 20, 510, 420};
    RECT r = rectOf(hwnd);
    EXPECT_TRUE(EqualRect(&r, &expected));
}

TEST_F(WindowManager, PressOnABoxThatEndsElsewhereDoesNothing) {
    HWND hwnd = frame();
    // The press is on the maximise box and the release in the client area. A box acts only when
    // the button comes up over it, so sliding off cancels it.
    press(386, 112);
    moveMouse(200, 200);
    release(200, 200);
    pump();
    EXPECT_FALSE(IsZoomed(hwnd));
}

TEST_F(WindowManager, MinimisedWindowShowsTheIconItPaintsWithItsCaptionUnder) {
    HWND hwnd = frame();
    SetWindowText(hwnd, "Icon title");
    // Only the paint of the minimised window is answered here; while the window is open, WM_PAINT
    // still gets the default handling.
    handler() = [](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT || !IsIconic(h))
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // Covers just the middle 16 x 16 of the 32 x 32 icon, so the margin shows what lies behind
        // it.
        RECT square{8, 8, 24, 24};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &square, red);
        DeleteObject(red);
        EndPaint(h, &ps);
        return 0;
    };
    ShowWindow(hwnd, SW_SHOWMINIMIZED);
    pump();
    RECT icon = rectOf(hwnd);
    EXPECT_EQ(screenPixel(icon.left + 16, icon.top + 16), kRed);
    // A pixel from the unpainted margin serves as the desktop colour for the title search below.
    std::uint32_t desktop = screenPixel(icon.left + 1, icon.top + 1);
    EXPECT_NE(desktop, kRed);
    bool titleDrawn = false;
    // Looks at 18 rows under the icon, with 10 pixels to spare on either side, since a title may
    // be wider than its icon. One pixel unlike the desktop is enough.
    for (int y = icon.bottom + 2; y < icon.bottom + 20; ++y) {
        for (int x = icon.left - 10; x < icon.right + 10; ++x) {
            titleDrawn = titleDrawn || screenPixel(x, y) != desktop;
        }
    }
    EXPECT_TRUE(titleDrawn);
}

TEST_F(WindowManager, ALongIconTitleShowsTheWholeLinesThatFitOnTheScreen) {
    HWND hwnd = frame();
    SetWindowText(hwnd, "A title long enough to wrap into more lines than fit below an icon");
    ShowWindow(hwnd, SW_SHOWMINIMIZED);
    pump();
    const RECT icon = rectOf(hwnd);
    const int screenBottom = GetSystemMetrics(SM_CYSCREEN);
    // Fewer than 40 pixels may remain under the icon, or the title would not be cut and the test
    // would prove nothing.
    ASSERT_GT(icon.bottom + 40, screenBottom) << "the icon sits in the bottom row";
    const std::uint32_t fill = gdi::ToPixel(GetSysColor(COLOR_ACTIVECAPTION));
    const int top = icon.bottom + 2;
    // Walks right from outside the icon to the first pixel of the title box. In this leftmost
    // column no letter breaks the fill, so the loop below can count the height of the box there.
    int left = icon.left - 30;
    while (left < icon.right && screenPixel(left, top) != fill)
        ++left;
    ASSERT_LT(left, icon.right) << "the active title's box is drawn";
    int rows = 0;
    while (top + rows < screenBottom && screenPixel(left, top + rows) == fill)
        ++rows;
    HDC dc = GetDC(nullptr);
    // Has to match the font that icon titles are drawn with, because its line height is what the
    // counted rows are measured against. The negative height asks for 11-pixel characters, not
    // 11-pixel cells.
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                            VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    // Integer division drops the line that would be cut off by the screen edge. With 34 pixels
    // left and lines of 13, for example, 34 / 13 = 2 lines and the box is 26 rows high.
    EXPECT_EQ(rows, (screenBottom - top) / metrics.tmHeight * metrics.tmHeight);
    EXPECT_GE(rows, 2 * metrics.tmHeight) << "two lines fit";
}

TEST_F(WindowManager, ClickOnADisabledOwnerActivatesItsEnabledPopup) {
    HWND owner = frame();
    HWND dialog = makeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 100, 200, 100, owner);
    HWND other = frame(600, 400);
    pump();
    EnableWindow(owner, FALSE);
    ASSERT_EQ(GetActiveWindow(), other);
    clearLog();
    // Hits the owner's client area, well clear of the dialog at x = 500. The owner is disabled, so
    // it gets neither the activation nor the button message, and its pop-up is activated in its
    // place.
    click(150, 200);
    pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(count(owner, WM_LBUTTONDOWN), 0);
}

TEST_F(WindowManager, DestroyingTheActiveWindowActivatesItsOwner) {
    HWND owner = frame();
    HWND dialog = makeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 100, 200, 100, owner);
    // A third window that was active just before the dialog. Going back to the last active window
    // would choose this one instead of the owner.
    frame(600, 400);
    SetActiveWindow(dialog);
    ASSERT_EQ(GetActiveWindow(), dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(WindowManager, ClosingAnUnownedWindowActivatesTheOwnerOfThePopupBelowIt) {
    HWND owner = frame();
    HWND strip = makeWindow(WS_POPUP | WS_BORDER | WS_VISIBLE, 110, 260, 200, 30, owner);
    HWND help = frame(600, 400);
    pump();
    ASSERT_EQ(GetActiveWindow(), help);
    ASSERT_EQ(topWindow(), help);
    // From the top the order is help, strip, owner. The strip is next in line, but as an owned
    // pop-up it passes activation, and the focus with it, to its owner.
    DestroyWindow(help);
    EXPECT_EQ(GetActiveWindow(), owner) << "not the strip above it";
    EXPECT_EQ(GetFocus(), owner);
    EXPECT_NE(GetActiveWindow(), strip);
}

TEST_F(WindowManager, TheActiveIconRestoredOrMaximisedTakesTheFocusBack) {
    for (WPARAM command : {SC_RESTORE, SC_MAXIMIZE}) {
        SCOPED_TRACE(command);
        HWND hwnd = frame();
        ShowWindow(hwnd, SW_SHOWMINIMIZED);
        ASSERT_EQ(GetActiveWindow(), hwnd);
        ASSERT_EQ(GetFocus(), nullptr) << "an icon has no focus";
        // Sent as the system menu would send it, so the default handling of WM_SYSCOMMAND is
        // tested and not ShowWindow alone.
        SendMessage(hwnd, WM_SYSCOMMAND, command, 0);
        EXPECT_FALSE(IsIconic(hwnd));
        EXPECT_EQ(GetFocus(), hwnd);
        // Removed so that the second command starts with a new frame as the only one of this test.
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowManager, AShrinkingScreenKeepsIconsAndCaptionsWithinReach) {
    HWND icon = frame();
    ShowWindow(icon, SW_SHOWMINIMIZED);
    // Its corner lies outside the coming 640 x 480 screen, so the window would be out of reach if
    // it were left alone.
    HWND far = frame(900, 700);
    host::ResizeScreen(640, 480);
    RECT r = rectOf(icon);
    EXPECT_LE(r.bottom, 480);
    EXPECT_GE(r.top, 0);
    r = rectOf(far);
    // At least 40 pixels must stay on the screen from the window's left and top edges, so that
    // there is caption to grab: left at most 600, top at most 440.
    EXPECT_LE(r.left, 640 - 40);
    EXPECT_LE(r.top, 480 - 40);
    EXPECT_EQ(r.right - r.left, 300) << "moved, not resized";
}

TEST_F(WindowManager, ResizingTheScreenChangesTheMetricsAndMaximisedWindows) {
    HWND hwnd = frame();
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    host::ResizeScreen(800, 600);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    RECT r = rectOf(hwnd);
    // The maximised window follows the new size, with the frame over both edges: 800 + 2 * 4 =
    // 808.
    EXPECT_EQ(r.right - r.left, 808);
    EXPECT_EQ(host::ComposeScreen().width, 800);
    ShowWindow(hwnd, SW_RESTORE);
    // The normal size is remembered apart from the maximised one, so resizing the screen in
    // between does not change it.
    EXPECT_EQ(rectOf(hwnd).right - rectOf(hwnd).left, 300);
}

}  // namespace
}  // namespace win::testing
