/*
 * Answers WM_SETCURSOR and keeps an animated cursor up while Shell.Busy is set. OnSetCursor splits
 * the message into a hit code and an engine code; when busy it hands the engine code to
 * ShowBusyCursor, which steps the frame and sets its cursor. The frame number and the tick of its
 * last step live in Shell, so the animation carries on from one message to the next.
 * LoadBusyCursors has to run first, because the handles are used without a test.
 */
#include "shell/busy_cursor.h"

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

namespace {

// An engine notification while the pointer is over the window it names
// counts as a plain client-area one.
win::WORD HitTestOf(win::WPARAM wParam, win::LPARAM lParam) {
    const win::WORD hit = win::LOWORD(static_cast<win::DWORD>(lParam));
    if (hit != kBusyCursorMarker)
        return hit;
    const win::HWND window = win::WParamToHandle<win::HWND>(wParam);
    win::POINT cursor;
    win::RECT client;
    if (!win::GetCursorPos(&cursor) || !win::GetClientRect(window, &client))
        return hit;
    // GetCursorPos gives screen coordinates and GetClientRect client ones, so the point is
    // converted before the two are compared.
    win::ScreenToClient(window, &cursor);
    const bool inside = cursor.x >= client.left && cursor.x <= client.right &&
                        cursor.y >= client.top && cursor.y <= client.bottom;
    return inside ? static_cast<win::WORD>(win::HTNOWHERE) : hit;
}

// SetCursor of the cursor already shown costs nothing, so the frame that
// has not moved on is re-set freely.
void ShowBusyCursor(win::WORD code) {
    StepBusyCursorFrame(code, win::GetTickCount());
    if (code == kBusyCursorArrow)
        win::SetCursor(Shell.ArrowCursor);
    else
        win::SetCursor(Shell.BusyCursors[Shell.BusyCursorFrame]);
}

}  // namespace

int StepBusyCursorFrame(win::WORD code, win::DWORD now) {
    if (code == kBusyCursorRestart) {
        Shell.BusyCursorFrame = 0;
        Shell.BusyCursorFrameShownAt = now;
    } else if (code == kBusyCursorNextFrame &&
               now - Shell.BusyCursorFrameShownAt >= kBusyCursorFrameMs) {
        // The unsigned difference stays right when the tick count wraps: shown at 0xFFFFFFF0 and
        // now 0x10 gives 32 ms. With five frames, frame 4 is followed by 0.
        Shell.BusyCursorFrame = (Shell.BusyCursorFrame + 1) % kBusyCursorFrames;
        Shell.BusyCursorFrameShownAt = now;
    }
    return Shell.BusyCursorFrame;
}

void LoadBusyCursors(win::HINSTANCE instance) {
    Shell.ArrowCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    for (int frame = 0; frame < kBusyCursorFrames; ++frame) {
        Shell.BusyCursors[frame] =
            win::LoadCursor(instance, win::MAKEINTRESOURCE(kBusyCursorFrame1 + frame));
    }
}

void ReleaseBusyCursors() {
    for (win::HCURSOR& cursor : Shell.BusyCursors) {
        if (cursor)
            win::DestroyCursor(cursor);
        // The cleared handles keep a second call from destroying a cursor twice.
        cursor = nullptr;
    }
    if (Shell.ArrowCursor)
        win::DestroyCursor(Shell.ArrowCursor);
    Shell.ArrowCursor = nullptr;
}

win::LRESULT OnSetCursor(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
    const win::WORD hit = HitTestOf(wParam, lParam);
    const win::WORD code = win::HIWORD(static_cast<win::DWORD>(lParam));
    const win::HWND active = win::GetActiveWindow();
    const bool ours = active == Shell.MainWindow || active == Shell.StatusBarWindow;
    if (ours && (hit == win::HTNOWHERE || hit == win::HTCLIENT)) {
        if (Shell.Busy) {
            ShowBusyCursor(code);
            return 0;
        }
        // Rebuilt from hit, so that an engine notification reaches the default handling as
        // HTNOWHERE and not as the marker.
        return win::DefWindowProc(hwnd, win::WM_SETCURSOR, wParam, win::MAKELONG(hit, code));
    }
    // An engine notification that got this far is dropped, as its marker is no real hit code.
    if (hit != kBusyCursorMarker)
        return win::DefWindowProc(hwnd, win::WM_SETCURSOR, wParam, lParam);
    return 0;
}
