/*
 * Runs a nested message loop for as long as one window holds the mouse capture. The window's mouse
 * messages and the loop's own timer go to the callbacks, key presses are swallowed, and the rest
 * is dispatched. It ends when the mouse callback returns false, on Escape, on WM_QUIT, or when the
 * window or its capture is gone; the cancel callback runs for Escape alone.
 */
#include "platform/user/capture_loop.h"

namespace win::user {
namespace {

// Far from the small numbers programs choose for their own timers.
constexpr UINT kTrackingTimer = 0xFEED0001u;

bool isKey(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}
bool isMouse(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

}  // namespace

void RunCaptureLoop(HWND hwnd, const CaptureTracking& tracking) {
    SetCapture(hwnd);
    bool ticking = tracking.tick && tracking.tickMs > 0;
    if (ticking) {
        SetTimer(hwnd, kTrackingTimer,
                 tracking.firstTickMs > 0 ? tracking.firstTickMs : tracking.tickMs, nullptr);
    }
    bool firstTick = true;
    MSG msg;
    // Callbacks and dispatched messages can destroy the window or move the capture, so both are
    // tested on each pass.
    while (IsWindow(hwnd) && GetCapture() == hwnd) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has taken the WM_QUIT off the queue; posting it again lets the outer loop
            // end too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == kTrackingTimer) {
            // Setting the same timer id replaces the interval. With firstTickMs 400 and tickMs 50,
            // the first tick comes after 400 ms and the next ones every 50.
            if (firstTick && ticking) {
                firstTick = false;
                SetTimer(hwnd, kTrackingTimer, tracking.tickMs, nullptr);
            }
            tracking.tick();
            continue;
        }
        if (isMouse(msg.message) && msg.hwnd == hwnd) {
            POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ClientToScreen(hwnd, &screen);
            if (!tracking.mouse(msg.message, screen))
                break;
            continue;
        }
        if (isKey(msg.message)) {
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
                if (tracking.cancel)
                    tracking.cancel();
                break;
            }
            // Presses are the tracking's own; releases still reach the
            // program so it never misses a key going up.
            bool release = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
            if (!release)
                continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (ticking && IsWindow(hwnd))
        KillTimer(hwnd, kTrackingTimer);
    // Capture that another window has taken in the meantime stays with it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

}  // namespace win::user
