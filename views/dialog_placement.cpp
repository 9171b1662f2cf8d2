/*
 * Positions dialogs against the main window and measures controls against their own dialog.
 * PlaceDialogByMainWindow does the moving and takes the placement rule as a function, so centring
 * is just one such rule.
 */
#include "views/dialog_placement.h"

#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "views/view_context.h"

// A main window from 100 to 500 and a dialog 201 wide give 200 - 100 + 100 = 200; rounding down
// instead would give 199.
win::POINT CenteredDialogOrigin(const win::RECT& mainWindow, const win::RECT& dialog) {
    // Integer division truncates toward zero, and the dialog's halves are
    // negative: an odd size rounds the way the original's arithmetic does.
    return {(mainWindow.right - mainWindow.left) / 2 + (dialog.left - dialog.right) / 2 +
                mainWindow.left,
            (mainWindow.bottom - mainWindow.top) / 2 + (dialog.top - dialog.bottom) / 2 +
                mainWindow.top};
}

void CenterDialogOnMainWindow(win::HWND dialog) {
    PlaceDialogByMainWindow(dialog, CenteredDialogOrigin);
}

void PlaceDialogByMainWindow(win::HWND dialog, DialogOrigin origin) {
    if (!win::IsWindow(views::MainWindowHandle()))
        return;
    win::RECT mainWindow{};
    win::RECT dialogRect{};
    win::GetWindowRect(views::MainWindowHandle(), &mainWindow);
    win::GetWindowRect(dialog, &dialogRect);
    const win::POINT place = origin(mainWindow, dialogRect);
    // SWP_NOSIZE makes the system ignore the two -1 sizes, and SWP_NOZORDER the null window before
    // them.
    win::SetWindowPos(dialog, nullptr, place.x, place.y, -1, -1,
                      win::SWP_NOSIZE | win::SWP_NOZORDER);
}

// Subtracts the screen position of the client area's corner from the control's: a control at 310
// in a client area starting at 300 has x 10. Mouse messages use the same coordinates, so the
// results compare directly.
ControlPlace ControlRect(win::HWND dialog, int controlId) {
    win::RECT client{};
    win::GetClientRect(dialog, &client);
    win::POINT topLeft{client.left, client.top};
    win::ClientToScreen(dialog, &topLeft);
    win::RECT control{};
    win::GetWindowRect(win::GetDlgItem(dialog, controlId), &control);
    return {static_cast<std::int16_t>(control.left - topLeft.x),
            static_cast<std::int16_t>(control.top - topLeft.y),
            static_cast<std::int16_t>(control.right - control.left),
            static_cast<std::int16_t>(control.bottom - control.top)};
}
