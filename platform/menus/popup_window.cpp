/*
 * Wraps the window class of open pop-ups: CreatePopupWindow makes one and hangs the caller's
 * PopupView on it as window data, and WM_PAINT reads that pointer back to draw. The view stays the
 * caller's and must outlive the window or be detached by DestroyPopupWindow. The scroll callback
 * is one variable shared by all pop-ups, so the tick of the latest creation serves every window
 * whose timer runs.
 */
#include "platform/menus/popup_window.h"

#include "platform/user/user.h"

namespace win::menus {
namespace {

constexpr char kPopupClass[] = "#32768";
constexpr UINT kScrollTimer = 1;
constexpr UINT kScrollIntervalMs = 60;

ScrollTick scrollTick = nullptr;

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            auto* view = static_cast<PopupView*>(GetWindowData(hwnd));
            RECT client;
            GetClientRect(hwnd, &client);
            // The view is null until CreatePopupWindow attaches it and after DestroyPopupWindow
            // takes it off; BeginPaint and EndPaint still run then, so that the update region is
            // validated.
            if (view)
                PaintPopup(dc, *view, client.bottom);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            // The click is still delivered, but the activation stays where it was.
            return MA_NOACTIVATE;
        case WM_TIMER:
            if (wParam == kScrollTimer && scrollTick)
                scrollTick(hwnd);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Registered on first use, and again after the window core has started afresh.
void RegisterPopupClass() {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, kPopupClass, &wc))
        return;
    wc = WNDCLASS{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.lpszClassName = kPopupClass;
    RegisterClass(&wc);
}

}  // namespace

HWND CreatePopupWindow(HWND owner, PopupView* view, const RECT& screen, ScrollTick tick) {
    RegisterPopupClass();
    scrollTick = tick;
    HWND popup = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, "", WS_POPUP,
                                screen.left, screen.top, screen.right - screen.left,
                                screen.bottom - screen.top, owner, nullptr, nullptr, nullptr);
    if (!popup)
        return nullptr;
    SetWindowData(popup, view);
    ShowWindow(popup, SW_SHOWNA);
    return popup;
}

void DestroyPopupWindow(HWND popup) {
    if (!IsWindow(popup))
        return;
    // Detached first, so that no message sent during destruction reaches the view.
    SetWindowData(popup, nullptr);
    DestroyWindow(popup);
}

void UpdatePopupWindow(HWND popup, const RECT& screen) {
    RECT now;
    if (GetWindowRect(popup, &now) && (now.left != screen.left || now.top != screen.top ||
                                       now.right != screen.right || now.bottom != screen.bottom)) {
        SetWindowPos(popup, nullptr, screen.left, screen.top, screen.right - screen.left,
                     screen.bottom - screen.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // Runs even when the rectangle is unchanged, because the view's contents may have changed,
    // such as its highlight or scroll position.
    InvalidateRect(popup, nullptr, FALSE);
}

void StartScrollTimer(HWND popup) {
    SetTimer(popup, kScrollTimer, kScrollIntervalMs, nullptr);
}

void StopScrollTimer(HWND popup) {
    KillTimer(popup, kScrollTimer);
}

}  // namespace win::menus
