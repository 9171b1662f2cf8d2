// The helpers that reach a dialog's controls by id.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "platform/controls/control_common.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"

namespace win {

// Compares only the low 16 bits, so -1 finds a control whose id reads back as 65535. Only direct
// children are searched, and with duplicate ids the first in z-order wins.
HWND GetDlgItem(HWND dialog, int id) {
    const WORD wanted = static_cast<WORD>(id);
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (static_cast<WORD>(GetDlgCtrlID(c)) == wanted)
            return c;
    }
    return nullptr;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    // A missing control gives 0, which the caller can't tell from a control that answered 0.
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    return TRUE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int count) {
    if (!buffer || count <= 0)
        return 0;
    // Terminated before the lookup, so the caller holds an empty string even when the control is
    // missing.
    buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    return static_cast<int>(SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(count),
                                        reinterpret_cast<LPARAM>(buffer)));
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The longest text, "-2147483648", takes 11 characters and the terminator.
    char text[16];
    if (isSigned) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    SetDlgItemText(dialog, id, text);
}

// A return of 0 may be a real 0 or a failure; only *translated tells them apart. It is set to
// FALSE first and to TRUE last, so each early return in between reports failure.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    const int length = GetWindowTextLength(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    // When isSigned is false a sign is not skipped, so "-5" fails the digit test below.
    const bool negative = isSigned && *p == '-';
    if (negative || (isSigned && *p == '+'))
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    unsigned long long magnitude = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
        // Tested after each digit, so magnitude stops long before 64 bits could overflow, however
        // long the text is.
        if (magnitude > 0xFFFFFFFFull)
            return 0;
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return 0;
    UINT value = 0;
    if (isSigned) {
        // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
        // INT_MIN is widened before the minus because its negation doesn't fit an int.
        const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
        if (static_cast<long long>(magnitude) > limit)
            return 0;
        const long long signedValue =
            negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
        value = static_cast<UINT>(static_cast<int>(signedValue));
    } else {
        value = static_cast<UINT>(magnitude);
    }
    if (translated)
        *translated = TRUE;
    return value;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Ids in the range without a control are passed over. A checkId outside the range leaves every
// button in it unchecked.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id) {
        SendDlgItemMessage(dialog, id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

LONG GetDialogBaseUnits() {
    const TEXTMETRIC tm = controls::ControlFontMetrics(nullptr, nullptr);
    return static_cast<LONG>(
        MAKELONG(static_cast<WORD>(tm.tmAveCharWidth), static_cast<WORD>(tm.tmHeight)));
}

// Overwrites rect using the units kept for this dialog; on failure rect stays as it was.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const dialogs::DialogState* state = dialogs::DialogStateOf(dialog);
    if (!state || !rect)
        return FALSE;
    *rect = dialogs::DialogUnitsToPixels(*rect, state->units);
    return TRUE;
}

}  // namespace win
