#include "shell/window_layout.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "views/views.h"

namespace {

void PaintMinimised(win::HWND hwnd, const win::PAINTSTRUCT& paint) {
    win::DefWindowProc(hwnd, win::WM_ICONERASEBKGND, win::HandleToWParam(paint.hdc), 0);
    win::DrawIcon(paint.hdc, 0, 0, Shell.MinimisedIcon);
}

}  // namespace

void OnSize(win::HWND hwnd, win::WPARAM sizeType) {
    if (sizeType == win::SIZE_MINIMIZED) {
        Settings.State = 0;
        win::InvalidateRect(hwnd, nullptr, win::TRUE);
        return;
    }
    Settings.State = sizeType == win::SIZE_MAXIMIZED ? 1 : 2;
    win::InvalidateRect(Shell.StatusBarWindow, nullptr, win::TRUE);
    PaintMainWindow(hwnd, win::WM_SIZE, sizeType);
}

void PaintMainWindow(win::HWND hwnd, win::UINT message, win::WPARAM wParam) {
    win::PAINTSTRUCT paint;
    win::BeginPaint(hwnd, &paint);
    if (win::IsIconic(hwnd)) {
        PaintMinimised(hwnd, paint);
    } else {
        PaintClientArea(hwnd, paint.hdc);
        // Shown without activation: the bar takes no keys, and a restore or
        // a scroll bar coming and going must leave them with the list. A
        // window that started minimised may come back maximised.
        if (message == win::WM_SIZE &&
            (wParam == win::SIZE_RESTORED || wParam == win::SIZE_MAXIMIZED))
            win::ShowWindow(Shell.StatusBarWindow, win::SW_SHOWNOACTIVATE);
    }
    win::EndPaint(hwnd, &paint);
}
