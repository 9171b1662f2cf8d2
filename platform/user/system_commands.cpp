/*
 * Turns presses on the window frame and system keys into WM_SYSCOMMAND, and carries those commands
 * out. Most frame presses and keys are sent back to the window as a command, so its own procedure
 * can act on it before DefSysCommand does. Moving and sizing by the mouse, and a click on the
 * system box, skip that step and start directly. The tracking calls run their own loop inside the
 * message being handled, and menus are reached through hooks that may be null.
 */
#include "platform/user/system_commands.h"

#include "platform/user/core_state.h"
#include "platform/user/frame_layout.h"
#include "platform/user/nc_tracking.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// The macros sign-extend each half, so a point left of or above the screen origin stays negative:
// a low word of 0xFFFB gives x = -5.
POINT pointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

HWND topLevelOf(HWND hwnd) {
    Window* top = TopLevelOf(FindWindowRecord(hwnd));
    return top != nullptr ? top->handle : nullptr;
}

void openSystemMenu(HWND hwnd, bool keyboard) {
    const MenuBarHooks& hooks = GetMenuBarHooks();
    Window* w = FindWindowRecord(hwnd);
    if (hooks.trackSystemMenu == nullptr || w == nullptr || (w->style & WS_SYSMENU) == 0)
        return;
    RECT r;
    GetWindowRect(hwnd, &r);
    FrameLayout f = ComputeFrameLayout(*w, Width(w->rect), Height(w->rect));
    // An icon opens the menu at its own corner, any other window just below the system box. With
    // the window at (100, 50) and a box whose left is 4 and bottom 22, the menu opens at (104,
    // 72).
    POINT at = IsMinimized(w) ? POINT{r.left, r.top}
                              : POINT{r.left + f.systemBox.left, r.top + f.systemBox.bottom};
    hooks.trackSystemMenu(hwnd, at, keyboard);
}

// An icon is dragged with the mouse; a click that leaves it in place opens
// its system menu.
void clickOrDragIcon(HWND hwnd, POINT p) {
    RECT before;
    RECT after;
    GetWindowRect(hwnd, &before);
    TrackMove(hwnd, p);
    // The second GetWindowRect fails if the window was destroyed during the drag, and then no menu
    // is opened.
    if (GetWindowRect(hwnd, &after) && after.left == before.left && after.top == before.top)
        openSystemMenu(hwnd, false);
}

void sizeOrMoveFromMenu(HWND hwnd, UINT command) {
    // Started from the system menu: the pointer takes hold of the caption's
    // centre (moving) or the lower-right corner (sizing).
    RECT r;
    if (!GetWindowRect(hwnd, &r))
        return;
    // The right and bottom edges lie outside the window, hence the - 1. For a window spanning
    // 100..500 by 50..350, moving starts at (300, 52) and sizing at (499, 349).
    POINT p = command == SC_MOVE ? POINT{(r.left + r.right) / 2, r.top + 2}
                                 : POINT{r.right - 1, r.bottom - 1};
    // The pointer is put on the starting point first, so that the tracking begins with pointer and
    // window in step.
    SetCursorPos(p.x, p.y);
    if (command == SC_MOVE) {
        TrackMove(hwnd, p);
    } else {
        TrackSize(hwnd, HTBOTTOMRIGHT, p);
    }
}

}  // namespace

LRESULT DefSysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    // The low four bits of a system command are not part of its number and are masked off: 0xF012
    // is handled as 0xF010.
    switch (static_cast<UINT>(command) & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_MOVE:
            if ((w->style & WS_MAXIMIZE) == 0)
                sizeOrMoveFromMenu(hwnd, SC_MOVE);
            return 0;
        case SC_SIZE:
            // Sizing needs a sizing border and a window in its normal state; an icon or a
            // maximised window ignores the command.
            if ((w->style & WS_THICKFRAME) != 0 && !IsMinimized(w) &&
                (w->style & WS_MAXIMIZE) == 0) {
                sizeOrMoveFromMenu(hwnd, SC_SIZE);
            }
            return 0;
        case SC_VSCROLL:
            TrackScrollBar(hwnd, SB_VERT, pointOf(lParam));
            return 0;
        case SC_HSCROLL:
            TrackScrollBar(hwnd, SB_HORZ, pointOf(lParam));
            return 0;
        case SC_MOUSEMENU: {
            const MenuBarHooks& hooks = GetMenuBarHooks();
            if (hooks.trackBar != nullptr && w->menu != nullptr) {
                hooks.trackBar(hwnd, w->menu, pointOf(lParam));
            }
            return 0;
        }
        // The order of the tests matters. A space asks for the system menu even when the window
        // has a menu bar; any other key, including 0 for a bare Alt or F10, goes to the menu bar.
        // Only an icon without a menu falls through to the last case, where key 0 opens its system
        // menu.
        case SC_KEYMENU: {
            auto key = static_cast<UINT>(lParam);
            const MenuBarHooks& hooks = GetMenuBarHooks();
            if (key == ' ' && hooks.trackSystemMenu != nullptr) {
                openSystemMenu(hwnd, true);
            } else if (hooks.menuKey != nullptr && w->menu != nullptr) {
                hooks.menuKey(hwnd, w->menu, key);
            } else if (key == 0 && IsMinimized(w)) {
                openSystemMenu(hwnd, true);
            }
            return 0;
        }
        default:
            return 0;
    }
}

LRESULT DefNonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    POINT p = pointOf(lParam);
    switch (static_cast<LRESULT>(hit)) {
        case HTCAPTION:
            if (IsMinimized(w)) {
                clickOrDragIcon(hwnd, p);
            } else if ((w->style & WS_MAXIMIZE) == 0 && IsTopLevel(w)) {
                // Called with the real press point rather than through SC_MOVE, which would make
                // the pointer jump to the middle of the caption.
                TrackMove(hwnd, p);
            }
            return 0;
        case HTSYSMENU:
            openSystemMenu(hwnd, false);
            return 0;
        case HTMENU:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
            return 0;
        case HTVSCROLL:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL, lParam);
            return 0;
        case HTHSCROLL:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL, lParam);
            return 0;
        case HTMINBUTTON:
            // The command is sent only if TrackCaptionBox reports true; otherwise the press has no
            // effect.
            if (TrackCaptionBox(hwnd, HTMINBUTTON)) {
                SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
            }
            return 0;
        case HTMAXBUTTON:
            if (TrackCaptionBox(hwnd, HTMAXBUTTON)) {
                UINT command = (w->style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
                SendMessage(hwnd, WM_SYSCOMMAND, command, lParam);
            }
            return 0;
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTBOTTOM:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            TrackSize(hwnd, static_cast<LRESULT>(hit), p);
            return 0;
        default:
            return 0;
    }
}

LRESULT DefNonClientDoubleClick(HWND hwnd, WPARAM hit, LPARAM lParam) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    switch (static_cast<LRESULT>(hit)) {
        case HTCAPTION:
            if (IsMinimized(w)) {
                SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
            } else if ((w->style & WS_MAXIMIZEBOX) != 0) {
                // The same double click toggles: it restores a maximised window and maximises a
                // normal one.
                UINT command = (w->style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
                SendMessage(hwnd, WM_SYSCOMMAND, command, lParam);
            }
            return 0;
        case HTSYSMENU:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        default:
            // Elsewhere the second press of a double click counts as an ordinary press, so quick
            // clicks on a scroll arrow each scroll.
            return DefNonClientButtonDown(hwnd, hit, lParam);
    }
}

// System keys act on the top-level window even when a child has the focus, since that is where the
// menu and the close command belong.
LRESULT DefSysKey(HWND hwnd, UINT message, WPARAM key, LPARAM) {
    HWND top = topLevelOf(hwnd);
    if (top == nullptr)
        return 0;
    CoreState& core = Core();
    if (message == WM_SYSKEYDOWN) {
        bool alt = (core.keyState[VK_MENU] & 0x80) != 0;
        if (key == VK_F4 && alt) {
            // Posted, not sent, so the window is closed only after the handling of this key
            // message has returned.
            PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (key == VK_F10) {
            SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    }
    if (message == WM_SYSKEYUP && key == VK_MENU && core.altTapPending) {
        // The flag is used up before the command is sent, because the menu may run a loop of its
        // own and must not find the tap still pending.
        core.altTapPending = false;
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    if (message == WM_SYSCHAR) {
        // The typed character becomes the menu key: Alt+Space arrives as ' ' and opens the system
        // menu.
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(key));
    }
    return 0;
}

}  // namespace win::user
