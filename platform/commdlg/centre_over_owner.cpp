/*
 * Centres a dialog over its owner's window rectangle, or over the screen when the owner is null or
 * no longer a window.
 */
#include "platform/commdlg/centre_over_owner.h"

#include <algorithm>

#include "platform/user/user.h"

namespace win::commdlg {

void CentreOverOwner(HWND dialog, HWND owner) {
    RECT own{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner && IsWindow(owner))
        GetWindowRect(owner, &own);
    RECT r;
    GetWindowRect(dialog, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    int x = own.left + (own.right - own.left - width) / 2;
    int y = own.top + (own.bottom - own.top - height) / 2;
    // With a screen 800 wide, a dialog of 300 and an owner from 700 to 900, x is 650 and is cut to
    // 500. The outer max keeps the top left corner visible when the dialog is larger than the
    // screen.
    x = std::max(0, std::min(x, GetSystemMetrics(SM_CXSCREEN) - width));
    y = std::max(0, std::min(y, GetSystemMetrics(SM_CYSCREEN) - height));
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win::commdlg
