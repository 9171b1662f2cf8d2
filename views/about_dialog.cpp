#include "views/about_dialog.h"

#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "resources/resource_ids.h"
#include "views/dialog_placement.h"
#include "views/view_context.h"

namespace {

win::HINSTANCE InstanceOf(win::HWND window) {
    return reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(window, win::GWL_HINSTANCE));
}

void ShowVersion(win::HWND dialog) {
    const std::string caption = std::string("About ") + views::ProgramCaption();
    win::SetWindowText(dialog, caption.c_str());
    win::SetDlgItemText(dialog, kAboutVersionField, views::ProgramCaption());
}

// The picture fills the left half of the client area, stretched from the
// whole bitmap; the default painting then draws the controls on the right.
void PaintPicture(win::HWND dialog) {
    win::HBITMAP picture = win::LoadBitmap(
        InstanceOf(dialog), win::MAKEINTRESOURCE(static_cast<win::WORD>(kAboutBitmap)));
    if (!picture)
        return;
    win::BITMAP size{};
    win::GetObject(picture, static_cast<int>(sizeof size), &size);
    win::RECT client{};
    win::GetClientRect(dialog, &client);
    win::HDC dc = win::GetDC(dialog);
    win::HDC source = win::CreateCompatibleDC(dc);
    win::HGDIOBJ previous = win::SelectObject(source, picture);
    win::StretchBlt(dc, 0, 0, client.right / 2, client.bottom, source, 0, 0, size.bmWidth,
                    size.bmHeight, win::SRCCOPY);
    win::SelectObject(source, previous);
    win::DeleteDC(source);
    win::ReleaseDC(dialog, dc);
    win::DeleteObject(picture);
}

win::BOOL AboutDialogProc(win::HWND dialog, win::UINT message, win::WPARAM, win::LPARAM) {
    switch (message) {
        case win::WM_INITDIALOG:
            CenterDialogOnMainWindow(dialog);
            ShowVersion(dialog);
            // No focus inside: the version field would take it first, and
            // its notification ends the dialog.
            return win::FALSE;
        case win::WM_PAINT:
            PaintPicture(dialog);
            return win::FALSE;
        case win::WM_COMMAND:
            // OK, Enter, Escape, and a click that gives the version field the focus.
            win::EndDialog(dialog, 0);
            return win::TRUE;
        default:
            return win::FALSE;
    }
}

}  // namespace

int ShowAboutDialog(win::HWND owner) {
    return win::DialogBox(InstanceOf(owner),
                          win::MAKEINTRESOURCE(static_cast<win::WORD>(kAboutDialog)), owner,
                          AboutDialogProc);
}
