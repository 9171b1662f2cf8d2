// Moving, sizing and stacking windows, and the coordinate queries.
#include "platform/user/core_state.h"
#include "platform/user/frame_layout.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// Applies the insertAfter argument of SetWindowPos to a top-level window. The topmost bit is
// changed before RaiseWindow is called, because the z-order keeps topmost windows above the rest
// and the raise has to see the new group.
void restack(user::Window* w, HWND insertAfter) {
    if (insertAfter == HWND_TOPMOST) {
        w->exStyle |= WS_EX_TOPMOST;
        user::RaiseWindow(w);
    } else if (insertAfter == HWND_NOTOPMOST) {
        // No effect on a window that is not topmost already.
        if ((w->exStyle & WS_EX_TOPMOST) == 0)
            return;
        w->exStyle &= ~WS_EX_TOPMOST;
        user::RaiseWindow(w);
    } else if (insertAfter == HWND_TOP) {
        user::RaiseWindow(w);
    } else if (insertAfter == HWND_BOTTOM) {
        user::LowerWindow(w);
    } else if (user::Window* after = user::FindWindowRecord(insertAfter)) {
        // A child window has no place in the top-level z-order, so naming one as the reference
        // changes nothing.
        if (user::IsTopLevel(after))
            user::PlaceAfter(w, after);
    }
}

}  // namespace

// Works in a fixed order: rectangle, layout, repainting, z-order, visibility, activation, and last
// the position, move and size messages, so their handlers find the new geometry already stored.
// Returns FALSE for an unknown handle and for the desktop.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w == user::Desktop())
        return FALSE;
    RECT old = w->rect;
    int left = (flags & SWP_NOMOVE) == 0 ? x : old.left;
    int top = (flags & SWP_NOMOVE) == 0 ? y : old.top;
    int cx = (flags & SWP_NOSIZE) == 0 ? width : user::Width(old);
    int cy = (flags & SWP_NOSIZE) == 0 ? height : user::Height(old);
    RECT next = user::BoundedWindowRect(left, top, cx, cy, user::IsTopLevel(w));
    // Compared after bounding, so a request that is cut back to the present rectangle counts as no
    // change and sends no move or size message.
    bool moved = next.left != old.left || next.top != old.top;
    bool resized = user::Width(next) != user::Width(old) || user::Height(next) != user::Height(old);
    w->rect = next;
    // An icon that is moved keeps its new spot: chooseIconPosition returns it the next time the
    // window is minimised.
    if (user::IsMinimized(w) && moved) {
        w->iconPosition = {next.left, next.top};
        w->hasIconPosition = true;
    }

    bool clientResized = false;
    // SWP_FRAMECHANGED forces a layout at an unchanged size, since a new style can alter the frame
    // and with it the client area.
    if (resized || (flags & SWP_FRAMECHANGED) != 0)
        clientResized = user::ApplyLayout(w);
    // A child draws into its top-level window's surface, so the area it left, given by the old
    // rectangle in parent coordinates, has to be repainted as well as the child itself.
    if (!user::IsTopLevel(w) && (moved || resized) && (w->style & WS_VISIBLE) != 0) {
        user::InvalidateAreaInParent(w, old);
        user::InvalidateClient(w, nullptr, true);
        w->frameDirty = true;
    }
    if (moved)
        user::MarkScreenChanged();

    // Children keep their creation order, which is also the tab order, so insertAfter has no
    // effect on them.
    if (user::IsTopLevel(w) && (flags & SWP_NOZORDER) == 0)
        restack(w, insertAfter);
    if ((flags & SWP_SHOWWINDOW) != 0)
        ShowWindow(hwnd, SW_SHOWNA);
    if ((flags & SWP_HIDEWINDOW) != 0)
        ShowWindow(hwnd, SW_HIDE);
    // ShowWindow sends messages whose handlers may destroy the window, so the record is looked up
    // again before it is used.
    if ((w = user::FindWindowRecord(hwnd)) == nullptr)
        return TRUE;
    if ((flags & SWP_NOACTIVATE) == 0 && user::CanActivate(w)) {
        user::ActivateWindow(hwnd, WA_ACTIVE);
    }

    if (moved || resized || (flags & SWP_FRAMECHANGED) != 0) {
        WINDOWPOS pos{hwnd, insertAfter, next.left, next.top, user::Width(next), user::Height(next),
                      flags};
        SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    if (moved)
        user::SendMoveMessage(hwnd);
    // The client area can change while the window's size stays the same, for instance when a frame
    // change adds a menu bar, so either change calls for WM_SIZE.
    if (resized || clientResized)
        user::SendSizeMessage(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!repaint)
        flags |= SWP_NOREDRAW;
    return SetWindowPos(hwnd, nullptr, x, y, width, height, flags);
}

// The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE. Without SWP_NOACTIVATE the call also
// activates the window if CanActivate allows it.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// A child's stored rectangle is relative to its parent, so only its width and height are used
// here; the corner comes from WindowScreenOrigin.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    POINT origin = user::WindowScreenOrigin(w);
    *rect = {origin.x, origin.y, origin.x + user::Width(w->rect), origin.y + user::Height(w->rect)};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = user::ClientRectOf(w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    POINT origin = user::ClientScreenOrigin(w);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    POINT origin = user::ClientScreenOrigin(w);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// Goes from one client area to the other by way of the screen: with client origins (100,50) and
// (30,20), the point (5,5) becomes (75,35).
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    if (points == nullptr)
        return;
    POINT a = user::ClientScreenOrigin(user::FindWindowRecord(from));
    POINT b = user::ClientScreenOrigin(user::FindWindowRecord(to));
    for (UINT i = 0; i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
}

// Turns a wanted client rectangle into the window rectangle around it. With a border of 4, a
// caption of 20 and a menu bar of 19 in total, (0,0,200,100) becomes (-4,-43,204,104).
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu) {
    if (rect == nullptr)
        return FALSE;
    int border = user::FrameThickness(user::FrameKindOf(style, 0));
    InflateRect(rect, border, border);
    if (user::HasCaption(style))
        rect->top -= GetSystemMetrics(SM_CYCAPTION);
    if (hasMenu)
        rect->top -= GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER);
    return TRUE;
}

HWND GetDesktopWindow() {
    return user::Desktop()->handle;
}

}  // namespace win
