// Window text goes through WM_SETTEXT and WM_GETTEXT, so controls can keep
// their own; DefWindowProc keeps it in the record (the caption).
#include <cstring>

#include "platform/user/window_table.h"

namespace win {

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (user::FindWindowRecord(hwnd) == nullptr)
        return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""))
               ? TRUE
               : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0)
        return 0;
    buffer[0] = '\0';
    if (user::FindWindowRecord(hwnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(bufferSize),
                                        reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (user::FindWindowRecord(hwnd) == nullptr)
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace win
