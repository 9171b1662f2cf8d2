// What every control class shares: notifying the parent with the 16-bit
// WM_COMMAND packing, asking it for colours, the font a control draws with,
// and the per-window state record.
#pragma once

#include <string_view>

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace win::controls {

WORD HandleLowWord(HWND hwnd);

// WM_COMMAND to the parent: wParam = id, lParam = MAKELONG(handle low word, code).
void NotifyParent(HWND control, WORD code);
// As NotifyParent, to an explicit window (a combo box's own list).
void NotifyWindow(HWND target, HWND control, WORD code);

// Asks the parent with WM_CTLCOLOR (ctlType: CTLCOLOR_*), which may set the
// DC's colours; without an answer the classic scheme's colours are set.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlType);
// Fills area with that brush.
void FillControlBackground(HWND control, HDC dc, UINT ctlType, const RECT& area);

// WM_GETTEXT: as much of text as a buffer of size bytes holds, terminated.
LRESULT CopyTextInto(std::string_view text, WPARAM size, LPARAM buffer);

// A control's font: null means the system font.
HFONT SelectControlFont(HDC dc, HFONT font);
// With a null control, the metrics on the screen's DC.
TEXTMETRIC ControlFontMetrics(HWND control, HFONT font);
int TextWidth(HDC dc, const char* text, int count);

DWORD StyleOf(HWND hwnd);
bool HasFocus(HWND hwnd);
// The window itself when it is not a child, else its nearest such ancestor.
HWND TopLevelOf(HWND hwnd);

// Per-window state: made in WM_NCCREATE, freed in WM_NCDESTROY.
template <typename State>
State* StateOf(HWND hwnd) {
    return static_cast<State*>(GetWindowData(hwnd));
}

template <typename State>
bool AttachState(HWND hwnd, UINT message) {
    if (message == WM_NCCREATE) {
        SetWindowData(hwnd, new State());
    } else if (message == WM_NCDESTROY) {
        delete StateOf<State>(hwnd);
        SetWindowData(hwnd, nullptr);
    }
    return StateOf<State>(hwnd) != nullptr;
}

}  // namespace win::controls
