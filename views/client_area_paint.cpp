#include "platform/user/user.h"
#include "views/view_context.h"
#include "views/views.h"

namespace {

void PlaceStatusBar(win::HWND hwnd) {
    win::RECT screen;
    win::RECT client;
    win::GetWindowRect(hwnd, &screen);
    win::GetClientRect(hwnd, &client);
    const int inset = views::FrameInset();
    const int height = views::StatusBarHeight();
    win::SetWindowPos(views::StatusBarHandle(), win::HWND_NOTOPMOST, screen.left + inset,
                      screen.bottom - height, client.right + inset / 2, height - inset,
                      win::SWP_NOACTIVATE | win::SWP_FRAMECHANGED);
}

}  // namespace

void PaintClientArea(win::HWND hwnd, win::HDC dc) {
    EraseFocusFrame(dc);
    if (DirectoryPage* page = views::CurrentPage())
        PaintDirectory(page, dc);
    // After the rows: they may have shown or hidden the scroll bar, which
    // moves the client area's right edge.
    PlaceStatusBar(hwnd);
    DrawFocusFrame(dc);
}
