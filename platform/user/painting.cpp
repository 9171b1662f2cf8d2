// Invalidation and the paint protocol of window procedures.
#include "platform/gdi/surface_dc.h"
#include "platform/user/device_contexts.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// The parent's painting covers its children's frames as well as their
// client areas; both are drawn again over it.
void redrawChildFramesUnder(user::Window* w, const RECT& update) {
    for (HWND h : w->children) {
        user::Window* c = user::FindWindowRecord(h);
        RECT overlap;
        // Both rectangles are in the client coordinates of w, so they compare without conversion.
        if (c != nullptr && IntersectRect(&overlap, &update, &c->rect))
            c->frameDirty = true;
    }
}

bool paintsOwnIcon(const user::Window* w) {
    return user::IsMinimized(w) &&
           (w->windowClass == nullptr || w->windowClass->info.hIcon == nullptr);
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w == user::Desktop())
        return FALSE;
    user::InvalidateClient(w, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    if (!w->hasUpdate)
        return TRUE;
    // A null rectangle stands for the whole client area. With an update of {0,0,100,50},
    // validating {0,0,100,20} moves the top to 20, and validating {0,0,40,50} moves the left to
    // 40. The middle band {0,20,100,30} changes nothing, as the rest would be two rectangles.
    RECT covered = rect != nullptr ? *rect : user::ClientRectOf(w);
    RECT rest = w->update;
    // The update area is one rectangle: validating a band that spans it on
    // one axis trims it; anything else leaves it as it is.
    if (covered.left <= rest.left && covered.right >= rest.right) {
        if (covered.top <= rest.top && covered.bottom > rest.top)
            rest.top = covered.bottom;
        if (covered.bottom >= rest.bottom && covered.top < rest.bottom)
            rest.bottom = covered.top;
    }
    if (covered.top <= rest.top && covered.bottom >= rest.bottom) {
        if (covered.left <= rest.left && covered.right > rest.left)
            rest.left = covered.right;
        if (covered.right >= rest.right && covered.left < rest.right)
            rest.right = covered.left;
    }
    // Full coverage turns the edges past each other, which IsRectEmpty also reports as empty.
    if (IsRectEmpty(&rest)) {
        w->hasUpdate = false;
        w->updateErase = false;
    } else {
        w->update = rest;
    }
    return TRUE;
}

// Asking does not validate: the update area stays pending, and only the erase flag can be cleared
// here.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    if (!w->hasUpdate) {
        if (rect != nullptr)
            *rect = {};
        return FALSE;
    }
    if (rect != nullptr)
        *rect = w->update;
    if (erase && w->updateErase) {
        HDC dc = user::AcquireClientDC(w, &w->update);
        UINT message = paintsOwnIcon(w) ? WM_ICONERASEBKGND : WM_ERASEBKGND;
        // A nonzero answer means the background was erased, so it is not asked for again. The
        // handler may destroy the window, hence the fresh lookup instead of using w.
        if (SendMessage(hwnd, message, HandleToWParam(dc), 0) != 0) {
            if (user::Window* again = user::FindWindowRecord(hwnd))
                again->updateErase = false;
        }
        if (user::FindWindowRecord(hwnd) != nullptr)
            ReleaseDC(hwnd, dc);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    // Sent straight to the window procedure, without waiting for the queue to run empty.
    if (w->hasUpdate && user::IsShownOnScreen(w))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    // The paint handler may have destroyed the window, so the old pointer must not be used.
    w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return TRUE;
    // Iterates over a copy, because painting one child can create or destroy others and change the
    // list. A handle that has gone stale just makes the nested call return FALSE.
    for (HWND child : std::vector<HWND>(w->children))
        UpdateWindow(child);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || ps == nullptr)
        return nullptr;
    // The update state is taken and cleared before any message is sent. What the erase handler or
    // the painting invalidates afterwards is therefore kept for the next WM_PAINT; clearing it in
    // EndPaint would lose it.
    RECT update = w->hasUpdate ? w->update : RECT{};
    bool erase = w->hasUpdate && w->updateErase;
    w->hasUpdate = false;
    w->updateErase = false;
    redrawChildFramesUnder(w, update);
    *ps = {};
    ps->rcPaint = update;
    ps->hdc = user::AcquireClientDC(w, &update);
    if (erase) {
        UINT message = paintsOwnIcon(w) ? WM_ICONERASEBKGND : WM_ERASEBKGND;
        // A zero answer means the handler did not erase, so fErase tells the caller to do it. When
        // no erase was due, fErase stays FALSE from the zeroed structure.
        ps->fErase = SendMessage(hwnd, message, HandleToWParam(ps->hdc), 0) == 0 ? TRUE : FALSE;
    }
    return ps->hdc;
}

// Only gives the device context back; the area was already validated by BeginPaint.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps == nullptr)
        return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    // A null handle asks for the desktop, as in GetWindowDC below.
    if (hwnd == nullptr)
        hwnd = GetDesktopWindow();
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return nullptr;
    return user::AcquireClientDC(w, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    if (hwnd == nullptr)
        hwnd = GetDesktopWindow();
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return nullptr;
    return user::AcquireWindowDC(w);
}

// The device context alone identifies what to release, so the window handle is ignored and may
// already be dead.
int ReleaseDC(HWND, HDC dc) {
    if (dc == nullptr)
        return 0;
    user::ReleaseAcquiredDC(dc);
    return 1;
}

}  // namespace win
