/*
 * Follows the mouse from a press on the frame until the button is released or the capture is
 * cancelled. Each tracker fills a CaptureTracking with a mouse callback, which returns false on
 * WM_LBUTTONUP to end the loop, and a cancel callback that undoes the drag, then runs it through
 * RunCaptureLoop. The callbacks hold references to locals of the tracker, so they are valid only
 * until it returns. Moves and sizes are computed from the original rectangle and the start point,
 * so steps do not add up errors.
 */
#include "platform/user/nc_tracking.h"

#include <algorithm>

#include "platform/user/capture_loop.h"
#include "platform/user/core_state.h"
#include "platform/user/nc_hit_test.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

constexpr UINT kPositionOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr UINT kSizeAndPosition = SWP_NOZORDER | SWP_NOACTIVATE;

// The system defaults are filled in before the message goes out, so a window that leaves them
// alone gets the usual minimum. Only the minimum is read back; the maximum values are offered to
// the window but do not limit TrackSize.
POINT minimumTrackSize(HWND hwnd) {
    MINMAXINFO info;
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXSCREEN) * 2, GetSystemMetrics(SM_CYSCREEN) * 2};
    info.ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info.ptMinTrackSize;
}

// A minimised window is dragged as the icon it answers WM_QUERYDRAGICON
// with, and lands where it is dropped.
void trackIconDrag(HWND hwnd, POINT start, RECT original) {
    CoreState& core = Core();
    auto icon = reinterpret_cast<HICON>(SendMessage(hwnd, WM_QUERYDRAGICON, 0, 0));
    // The grab point inside the window, kept constant so that the icon does not jump to the
    // pointer.
    POINT offset{start.x - original.left, start.y - original.top};
    POINT last = start;
    core.dragIcon = icon;
    core.dragIconAt = {original.left, original.top};
    CaptureTracking t;
    t.mouse = [&](UINT message, POINT p) {
        last = p;
        POINT at{p.x - offset.x, p.y - offset.y};
        // With an icon only its picture follows the pointer and the window stays put until the
        // drop; without one the window itself is moved.
        if (icon != nullptr) {
            core.dragIconAt = at;
            MarkScreenChanged();
        } else {
            SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, kPositionOnly);
        }
        return message != WM_LBUTTONUP;
    };
    // Resetting last to the start makes the final SetWindowPos compute a zero offset, which puts
    // the window back where it was.
    t.cancel = [&] { last = start; };
    RunCaptureLoop(hwnd, t);
    core.dragIcon = nullptr;
    MarkScreenChanged();
    SetWindowPos(hwnd, nullptr, original.left + last.x - start.x, original.top + last.y - start.y,
                 0, 0, kPositionOnly);
}

}  // namespace

void TrackMove(HWND hwnd, POINT start) {
    RECT original;
    if (!GetWindowRect(hwnd, &original))
        return;
    if (IsIconic(hwnd)) {
        trackIconDrag(hwnd, start, original);
        return;
    }
    CaptureTracking t;
    t.mouse = [&](UINT message, POINT p) {
        SetWindowPos(hwnd, nullptr, original.left + p.x - start.x, original.top + p.y - start.y, 0,
                     0, kPositionOnly);
        return message != WM_LBUTTONUP;
    };
    t.cancel = [&] {
        SetWindowPos(hwnd, nullptr, original.left, original.top, 0, 0, kPositionOnly);
    };
    RunCaptureLoop(hwnd, t);
}

void TrackSize(HWND hwnd, LRESULT edge, POINT start) {
    RECT original;
    if (!GetWindowRect(hwnd, &original))
        return;
    POINT minimum = minimumTrackSize(hwnd);
    // A corner code sets one horizontal and one vertical flag, a side code sets just one; the
    // sides without a flag keep their original coordinate.
    bool left = edge == HTLEFT || edge == HTTOPLEFT || edge == HTBOTTOMLEFT;
    bool right = edge == HTRIGHT || edge == HTTOPRIGHT || edge == HTBOTTOMRIGHT;
    bool top = edge == HTTOP || edge == HTTOPLEFT || edge == HTTOPRIGHT;
    bool bottom = edge == HTBOTTOM || edge == HTBOTTOMLEFT || edge == HTBOTTOMRIGHT;
    CaptureTracking t;
    t.mouse = [&](UINT message, POINT p) {
        RECT r = original;
        int dx = p.x - start.x;
        int dy = p.y - start.y;
        // The dragged side stops at the minimum size while the opposite side stays fixed. With an
        // original span of 100 to 300 and a minimum of 120, left can go no further right than 180.
        if (left)
            r.left = std::min(original.left + dx, original.right - minimum.x);
        if (right)
            r.right = std::max(original.right + dx, original.left + minimum.x);
        if (top)
            r.top = std::min(original.top + dy, original.bottom - minimum.y);
        if (bottom)
            r.bottom = std::max(original.bottom + dy, original.top + minimum.y);
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     kSizeAndPosition);
        return message != WM_LBUTTONUP;
    };
    t.cancel = [&] {
        SetWindowPos(hwnd, nullptr, original.left, original.top, original.right - original.left,
                     original.bottom - original.top, kSizeAndPosition);
    };
    RunCaptureLoop(hwnd, t);
}

bool TrackCaptionBox(HWND hwnd, LRESULT box) {
    CoreState& core = Core();
    // Acts only on a change of state, so the frame is invalidated when the pointer enters or
    // leaves the box and not on every move. The record is looked up anew because the window can
    // disappear during the loop.
    auto press = [&](bool down) {
        Window* w = FindWindowRecord(hwnd);
        if (w == nullptr)
            return;
        bool wasDown = core.pressedBoxWindow == hwnd;
        if (wasDown == down)
            return;
        core.pressedBoxWindow = down ? hwnd : nullptr;
        core.pressedBox = down ? box : 0;
        InvalidateFrame(w);
    };
    bool over = true;
    press(true);
    CaptureTracking t;
    t.mouse = [&](UINT message, POINT p) {
        Window* w = FindWindowRecord(hwnd);
        over = w != nullptr && HitTestWindow(w, p) == box;
        // The release always pops the box up, while over still remembers whether it happened on
        // the box.
        press(over && message != WM_LBUTTONUP);
        return message != WM_LBUTTONUP;
    };
    t.cancel = [&] { over = false; };
    RunCaptureLoop(hwnd, t);
    // Needed after a cancel, which leaves the box drawn as pressed; after a normal release it
    // changes nothing.
    press(false);
    return over;
}

}  // namespace win::user
