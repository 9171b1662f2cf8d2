/*
 * Gives the control classes their common link to the parent window and to the DC. Notifications
 * and colour requests go out as synchronous messages that carry only the low word of the control's
 * handle, so the parent's answer is known when the call returns. The drawing helpers change the DC
 * they are given; restoring its font is up to the caller.
 */
#include "platform/controls/control_common.h"

#include <algorithm>

namespace win::controls {

WORD HandleLowWord(HWND hwnd) {
    return LOWORD(reinterpret_cast<std::uintptr_t>(hwnd));
}

void NotifyParent(HWND control, WORD code) {
    NotifyWindow(GetParent(control), control, code);
}

void NotifyWindow(HWND target, HWND control, WORD code) {
    if (!target)
        return;
    // The ID is cut to 16 bits, so an ID of -1 arrives as 0xFFFF.
    SendMessage(target, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(GetDlgCtrlID(control))),
                MAKELONG(HandleLowWord(control), code));
}

HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlType) {
    const bool white = ctlType == CTLCOLOR_EDIT || ctlType == CTLCOLOR_LISTBOX;
    const int background = white ? COLOR_WINDOW : COLOR_BTNFACE;
    // Default colours go in first so that the parent's WM_CTLCOLOR handler can replace them.
    SetTextColor(dc, GetSysColor(white ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(background));
    if (HWND parent = GetParent(control)) {
        const LRESULT answer =
            SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                        MAKELONG(HandleLowWord(control), static_cast<WORD>(ctlType)));
        if (answer != 0)
            return reinterpret_cast<HBRUSH>(answer);
    }
    // A system colour index plus one stands for a brush; the one keeps index 0 from looking like a
    // null handle.
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(background + 1));
}

void FillControlBackground(HWND control, HDC dc, UINT ctlType, const RECT& area) {
    FillRect(dc, &area, ControlBrush(control, dc, ctlType));
}

LRESULT CopyTextInto(std::string_view text, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    // A size of 0 must stop here, as size - 1 would wrap round. With size 4, "Hello" becomes "Hel"
    // plus the NUL and 3 is returned.
    if (!out || size == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(size - 1, text.size());
    text.copy(out, n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

HFONT SelectControlFont(HDC dc, HFONT font) {
    return SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
}

TEXTMETRIC ControlFontMetrics(HWND control, HFONT font) {
    TEXTMETRIC tm;
    HDC dc = GetDC(control);
    HFONT old = SelectControlFont(dc, font);
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return tm;
}

int TextWidth(HDC dc, const char* text, int count) {
    if (count <= 0)
        return 0;
    return LOWORD(GetTextExtent(dc, text, count));
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool HasFocus(HWND hwnd) {
    return GetFocus() == hwnd;
}

HWND TopLevelOf(HWND hwnd) {
    while (hwnd && (StyleOf(hwnd) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}

}  // namespace win::controls
