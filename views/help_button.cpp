/*
 * Makes an icon in a dialog behave as a push button by testing mouse messages against its
 * position. A dialog procedure passes its unhandled messages to HelpButtonMouse: a press on the
 * icon draws the pressed image and sets a flag, and a release on it draws the normal image and
 * opens the help topic. The images are loaded on first use and kept in HelpButton until
 * ReleaseHelpIcons runs.
 */
#include "views/help_button.h"

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "views/dialog_placement.h"
#include "views/view_context.h"

namespace {

// The position comes from the control but the size from the constants. Both edges are inclusive:
// at x 10 with a width of 32, the hits run from 10 to 41.
bool OnIcon(win::HWND dialog, win::LPARAM lParam, ControlPlace* place) {
    *place = ControlRect(dialog, kHelpButtonId);
    const int x = win::GET_X_LPARAM(lParam);
    const int y = win::GET_Y_LPARAM(lParam);
    return x >= place->x && x <= place->x + kHelpButtonWidth - 1 && y >= place->y &&
           y <= place->y + kHelpButtonHeight - 1;
}

// Loaded once per dialog, so the dialog's end releases each image once.
win::HICON Image(win::HWND dialog, win::HICON* slot, int id) {
    if (!*slot) {
        const auto instance =
            reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(dialog, win::GWL_HINSTANCE));
        *slot = win::LoadIcon(instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(id)));
    }
    return *slot;
}

void DrawImage(win::HWND dialog, const ControlPlace& place, win::HICON image) {
    win::HDC dc = win::GetDC(dialog);
    win::DrawIcon(dc, place.x, place.y, image);
    win::ReleaseDC(dialog, dc);
}

void Press(win::HWND dialog, HelpButton* button, win::LPARAM lParam) {
    ControlPlace place;
    if (!OnIcon(dialog, lParam, &place))
        return;
    DrawImage(dialog, place, Image(dialog, &button->pressedImage, kHelpButtonPressedIcon));
    button->pressed = 1;
}

void Release(win::HWND dialog, HelpButton* button, win::LPARAM lParam, win::DWORD helpContext) {
    if (!button->pressed)
        return;
    // Cleared before the hit test, so a release away from the icon cancels the press.
    button->pressed = 0;
    ControlPlace place;
    if (!OnIcon(dialog, lParam, &place))
        return;
    // The normal image is back before the help topic is asked for.
    DrawImage(dialog, place, Image(dialog, &button->image, kHelpButtonIcon));
    ShowDialogHelp(helpContext);
}

}  // namespace

win::BOOL HelpButtonMouse(win::HWND dialog, HelpButton* button, win::UINT message,
                          win::LPARAM lParam, win::DWORD helpContext) {
    switch (message) {
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
            // TRUE is returned whether or not the icon was hit, and the right button acts like the
            // left.
            Press(dialog, button, lParam);
            return win::TRUE;
        case win::WM_LBUTTONUP:
        case win::WM_RBUTTONUP:
            Release(dialog, button, lParam, helpContext);
            return win::TRUE;
        default:
            return win::FALSE;
    }
}

void ReleaseHelpIcons(HelpButton* button) {
    if (button->image)
        win::DestroyIcon(button->image);
    if (button->pressedImage)
        win::DestroyIcon(button->pressedImage);
    // Null handles make a second call do nothing and let Image load the icons again.
    button->image = nullptr;
    button->pressedImage = nullptr;
}

void ShowDialogHelp(win::DWORD context) {
    views::ShowHelpTopic(context);
}
