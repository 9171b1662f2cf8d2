/*
 * Imitates a user's pick by sending the control ordinary selection messages and then notifying its
 * parent.
 */
#include <string_view>

#include "platform/controls/control_common.h"
#include "platform/controls/controls.h"

namespace win::controls {

namespace {

// The view points into the caller's buffer, which must outlive it. A failed lookup leaves an empty
// name, which matches neither class.
std::string_view ClassOf(HWND hwnd, char (&name)[16]) {
    name[0] = '\0';
    GetClassName(hwnd, name, sizeof name);
    return name;
}

}  // namespace

bool PickEntry(HWND control, int index) {
    char name[16];
    const std::string_view cls = ClassOf(control, name);
    const bool list = cls == "LISTBOX";
    if (!list && cls != "COMBOBOX")
        return false;
    const LRESULT count = SendMessage(control, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    if (index < 0 || index >= count)
        return false;
    if (!list) {
        SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Sent after the selection is set, so a handler that reads it finds the new entry.
        NotifyParent(control, CBN_SELCHANGE);
        return true;
    }
    const DWORD style = StyleOf(control);
    if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        const LRESULT selected = SendMessage(control, LB_GETSEL, static_cast<WPARAM>(index), 0);
        // LB_SETSEL takes the flag in wParam and the index in lParam, unlike LB_GETSEL above.
        SendMessage(control, LB_SETSEL, selected > 0 ? FALSE : TRUE, index);
    } else {
        SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    if (style & LBS_NOTIFY)
        NotifyParent(control, LBN_SELCHANGE);
    return true;
}

}  // namespace win::controls
