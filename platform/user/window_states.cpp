// Minimised, maximised and restored windows, and showing and hiding.
#include <algorithm>

#include "platform/user/core_state.h"
#include "platform/user/frame_layout.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// Slots run left to right along the bottom of the screen, then upwards row by row. With a 640x480
// screen, spacing 75 and icon size 32 there are 8 per row; slot 9 is column 1, row 1, so its
// corner is x = 75 + 21 = 96 and y = 480 - 150 + 10 = 340.
RECT iconSlotRect(int slot) {
    int spacingX = GetSystemMetrics(SM_CXICONSPACING);
    int spacingY = GetSystemMetrics(SM_CYICONSPACING);
    int icon = GetSystemMetrics(SM_CXICON);
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    // At least one column, or a screen narrower than the spacing would make the divisions below
    // divide by zero.
    int perRow = std::max(1, screenW / spacingX);
    int column = slot % perRow;
    int row = slot / perRow;
    int x = column * spacingX + (spacingX - icon) / 2;
    int y = screenH - (row + 1) * spacingY + (spacingY - icon) / 4;
    return {x, y, x + icon, y + icon};
}

// Any overlap counts, since icons may have been moved to places between the slots. The window
// itself is left out, so an icon looking for a new place does not block its own slot.
bool slotTaken(const RECT& slot, const Window* self) {
    for (HWND h : Desktop()->children) {
        const Window* w = FindWindowRecord(h);
        if (w == nullptr || w == self || !IsMinimized(w))
            continue;
        RECT overlap;
        if (IntersectRect(&overlap, &w->rect, &slot))
            return true;
    }
    return false;
}

// A remembered position wins without a check for other icons. Otherwise the first free slot is
// taken, and if none of the 1000 is free the icon shares slot 0.
POINT chooseIconPosition(const Window* w) {
    if (w->hasIconPosition)
        return w->iconPosition;
    for (int slot = 0; slot < 1000; ++slot) {
        RECT r = iconSlotRect(slot);
        if (!slotTaken(r, w))
            return {r.left, r.top};
    }
    RECT r = iconSlotRect(0);
    return {r.left, r.top};
}

// Owned pop-ups go with their owner: hidden while it is an icon, back when
// it is restored.
void hideOwnedPopups(HWND owner) {
    // Walks a copy of the list, because the message handlers and the activation changes below can
    // alter the desktop's children during the loop.
    for (HWND h : std::vector<HWND>(Desktop()->children)) {
        Window* w = FindWindowRecord(h);
        if (w == nullptr || w->owner != owner || (w->style & WS_VISIBLE) == 0)
            continue;
        SendMessage(h, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
        if ((w = FindWindowRecord(h)) == nullptr)
            continue;
        // Marks the pop-ups hidden here, so that showOwnedPopups brings back these and leaves
        // alone those that were already hidden.
        w->hiddenWithOwner = true;
        SetVisible(h, false);
    }
}

void showOwnedPopups(HWND owner) {
    for (HWND h : std::vector<HWND>(Desktop()->children)) {
        Window* w = FindWindowRecord(h);
        if (w == nullptr || w->owner != owner || !w->hiddenWithOwner)
            continue;
        // Cleared before the message goes out, so a nested call from the handler does not show the
        // same pop-up a second time.
        w->hiddenWithOwner = false;
        SendMessage(h, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
        if (FindWindowRecord(h) != nullptr)
            SetVisible(h, true);
    }
}

bool isNormal(const Window* w) {
    return (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0;
}

// The proposal is the screen grown by the border, which puts the frame just outside the visible
// area: a 640x480 screen and a border of 4 give a corner of (-4,-4) and a size of 648x488. The
// window may change position and size while handling WM_GETMINMAXINFO.
RECT maximizedRect(Window* w) {
    FrameLayout f = ComputeFrameLayout(*w, 0, 0);
    RECT r = Desktop()->rect;
    InflateRect(&r, f.border, f.border);
    MINMAXINFO info;
    info.ptMaxSize = {Width(r), Height(r)};
    info.ptMaxPosition = {r.left, r.top};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {Width(r), Height(r)};
    SendMessage(w->handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
            info.ptMaxPosition.y + info.ptMaxSize.y};
}

// The common end of each state change. The caller has already set style and rectangle, from which
// the layout and the messages are made. WM_SIZE is sent even if the client size stayed the same,
// because its kind (minimised, maximised, restored) may be new.
void settle(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    ApplyLayout(w);
    InvalidateClient(w, nullptr, true);
    WINDOWPOS pos{hwnd,
                  nullptr,
                  w->rect.left,
                  w->rect.top,
                  Width(w->rect),
                  Height(w->rect),
                  SWP_NOZORDER | SWP_FRAMECHANGED};
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    SendMoveMessage(hwnd);
    SendSizeMessage(hwnd);
}

}  // namespace

// Changes the visible bit and what depends on it: repainting, activation, focus and capture. It
// does not send WM_SHOWWINDOW; callers do that beforehand.
void SetVisible(HWND hwnd, bool visible) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || ((w->style & WS_VISIBLE) != 0) == visible)
        return;
    if (visible) {
        w->style |= WS_VISIBLE;
        w->frameDirty = true;
        // A top-level window still has its pixels in its own surface, so showing it only needs the
        // screen composed again. A child has no surface and must be painted.
        if (IsTopLevel(w)) {
            MarkScreenChanged();
        } else {
            InvalidateClient(w, nullptr, true);
        }
        return;
    }
    w->style &= ~WS_VISIBLE;
    if (IsTopLevel(w)) {
        MarkScreenChanged();
        ActivateSuccessorOf(hwnd);
    } else {
        InvalidateAreaInParent(w, w->rect);
    }
    // Keyboard input must not go on to a window that can no longer be seen: focus inside a hidden
    // child moves to its parent, focus inside a hidden top-level window is dropped.
    Window* focus = FindWindowRecord(Core().focus);
    if (focus != nullptr && IsDescendant(w, focus)) {
        Window* parent = FindWindowRecord(w->parent);
        SetFocus(IsTopLevel(w) || parent == nullptr ? nullptr : parent->handle);
    }
    if (IsDescendant(w, FindWindowRecord(Core().capture)))
        ReleaseCapture();
}

void MinimizeWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || IsMinimized(w) || !IsTopLevel(w))
        return;
    // Saved from the normal state only. A maximised window already had its normal rectangle stored
    // by MaximizeWindow, and saving again would replace it with the maximised one.
    if (isNormal(w))
        w->normalRect = w->rect;
    // Has to be read before the next style change clears WS_MAXIMIZE.
    w->wasMaximized = (w->style & WS_MAXIMIZE) != 0;
    POINT at = chooseIconPosition(w);
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    int icon = GetSystemMetrics(SM_CXICON);
    // While minimised, the window rectangle is the icon itself; slotTaken and WindowFromPoint rely
    // on this.
    w->rect = {at.x, at.y, at.x + icon, at.y + icon};
    hideOwnedPopups(hwnd);
    // Hiding the pop-ups sent messages, so the record is looked up anew instead of using w.
    if (Window* focus = FindWindowRecord(Core().focus);
        focus != nullptr && IsDescendant(FindWindowRecord(hwnd), focus)) {
        SetFocus(nullptr);
    }
    settle(hwnd);
}

void MaximizeWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || (w->style & WS_MAXIMIZE) != 0)
        return;
    bool wasIcon = IsMinimized(w);
    if (isNormal(w))
        w->normalRect = w->rect;
    // The rectangle still holds the icon's place here; it is kept for the next time the window is
    // minimised.
    if (wasIcon) {
        w->iconPosition = {w->rect.left, w->rect.top};
        w->hasIconPosition = true;
    }
    w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    // The style is changed first, since maximizedRect takes the border from a layout computed for
    // the window as it now stands.
    w->rect = maximizedRect(w);
    settle(hwnd);
    if (wasIcon)
        showOwnedPopups(hwnd);
}

void KeepOnScreen(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || !IsTopLevel(w))
        return;
    RECT screen = Desktop()->rect;
    if (IsMinimized(w)) {
        RECT inside;
        // The intersection equals the icon only when the icon lies wholly on the screen, and then
        // it stays where it is.
        if (IntersectRect(&inside, &w->rect, &screen) && EqualRect(&inside, &w->rect))
            return;
        // Without this, chooseIconPosition would hand back the same off-screen place. SetWindowPos
        // then records the new one.
        w->hasIconPosition = false;
        POINT at = chooseIconPosition(w);
        SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Enough of the caption stays within reach to drag the window back.
    constexpr int kReach = 40;
    // For a 200 wide window on a 640x480 screen, x is kept within -160 to 600 and y within 0 to
    // 440, so 40 pixels remain in reach at the sides and the caption does not go above the top
    // edge.
    int x = std::clamp(w->rect.left, kReach - Width(w->rect), std::max(0, screen.right - kReach));
    int y = std::clamp(w->rect.top, 0, std::max(0, screen.bottom - kReach));
    if (x != w->rect.left || y != w->rect.top)
        SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Leaves normalRect alone, so a later restore still returns to the placement from before
// maximising.
void RefitMaximized(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || (w->style & WS_MAXIMIZE) == 0 || IsMinimized(w))
        return;
    w->rect = maximizedRect(w);
    settle(hwnd);
}

void RestoreWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || isNormal(w))
        return;
    bool wasIcon = IsMinimized(w);
    if (wasIcon) {
        w->iconPosition = {w->rect.left, w->rect.top};
        w->hasIconPosition = true;
        if (w->wasMaximized) {
            w->wasMaximized = false;
            w->style &= ~WS_MINIMIZE;
            MaximizeWindow(hwnd);
            return;
        }
    }
    // Both bits go before settle runs, because SendSizeMessage derives SIZE_RESTORED from their
    // absence.
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    w->rect = w->normalRect;
    settle(hwnd);
    if (wasIcon)
        showOwnedPopups(hwnd);
}

}  // namespace win::user

namespace win {

// Changes the placement first, then visibility, then activation or z-order, so a hidden window
// appears in its final state. The result tells whether the window was visible before, not whether
// the call succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w == user::Desktop())
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
    // Taken now, because the calls in the switch change the minimised state.
    const bool wasIcon = user::IsMinimized(w);
    bool activate = false;
    bool show = true;
    switch (command) {
        case SW_HIDE:
            show = false;
            break;
        case SW_SHOWMINIMIZED:
            user::MinimizeWindow(hwnd);
            activate = true;
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            user::MinimizeWindow(hwnd);
            break;
        case SW_SHOWMAXIMIZED:
            user::MaximizeWindow(hwnd);
            activate = true;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            user::RestoreWindow(hwnd);
            activate = true;
            break;
        case SW_SHOWNOACTIVATE:
            user::RestoreWindow(hwnd);
            break;
        case SW_SHOW:
            activate = true;
            break;
        case SW_SHOWNA:
            break;
        default:
            return wasVisible;
    }
    // The state changes above send messages, and a handler may have destroyed the window.
    if ((w = user::FindWindowRecord(hwnd)) == nullptr)
        return wasVisible;
    if (show != (wasVisible != FALSE)) {
        SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        user::SetVisible(hwnd, show);
    }
    // If a state change in the switch already went through settle, sizeSent is set and the first
    // size and move messages are not repeated.
    if (show && (w = user::FindWindowRecord(hwnd)) != nullptr && !w->sizeSent) {
        user::SendSizeMessage(hwnd);
        user::SendMoveMessage(hwnd);
    }
    if ((w = user::FindWindowRecord(hwnd)) == nullptr)
        return wasVisible;
    if (user::IsTopLevel(w) && show) {
        if (activate && user::CanActivate(w)) {
            user::ActivateWindow(hwnd, WA_ACTIVE);
        } else {
            // Showing without activation still brings the window to the front of its z-order
            // group.
            user::RaiseWindow(w);
        }
    }
    // The active window minimised by SW_MINIMIZE hands activation on.
    if (command == SW_MINIMIZE)
        user::ActivateSuccessorOf(hwnd);
    if (wasIcon)
        user::FocusRestoredWindow(hwnd);
    return wasVisible;
}

// Minimises the window; nothing is destroyed.
BOOL CloseWindow(HWND hwnd) {
    if (user::FindWindowRecord(hwnd) == nullptr)
        return FALSE;
    ShowWindow(hwnd, SW_MINIMIZE);
    return TRUE;
}

// A child with WS_VISIBLE inside a hidden parent counts as not visible.
BOOL IsWindowVisible(HWND hwnd) {
    return user::IsShownOnScreen(user::FindWindowRecord(hwnd)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    return user::IsMinimized(user::FindWindowRecord(hwnd)) ? TRUE : FALSE;
}

// MinimizeWindow clears WS_MAXIMIZE, so a window minimised from the maximised state gives FALSE.
BOOL IsZoomed(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    return w != nullptr && (w->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

}  // namespace win
