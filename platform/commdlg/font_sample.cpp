// The font dialog's sample: a window that shows its text centred in the
// font and colour it was last given.
#include "platform/commdlg/font_dialog.h"
#include "platform/controls/draw3d.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"

namespace win::commdlg {

namespace {

constexpr int kFontSlot = 0;
// The colour lies straight after the pointer-sized font slot, at byte 8 in a 64-bit build. Both
// are offsets into the window's extra bytes.
constexpr int kColourSlot = sizeof(LONG_PTR);

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, controls::SysColorBrush(COLOR_BTNFACE));
    // At most 63 characters of the window text are shown, since the last byte holds the
    // terminator.
    char text[64] = {};
    GetWindowText(hwnd, text, sizeof text);
    // The slot is zero until a font is set; the text is then drawn in the font the DC already has.
    HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, kFontSlot));
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(GetWindowLong(hwnd, kColourSlot)));
    // DT_NOPREFIX draws an '&' in the text as it is instead of underlining the next letter.
    DrawText(dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (old)
        SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

LRESULT SampleWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Just the handle is stored, so the sender must keep the font alive while the sample may
        // paint with it.
        case WM_SETFONT:
            SetWindowLongPtr(hwnd, kFontSlot, static_cast<LONG_PTR>(wParam));
            if (LOWORD(lParam))
                InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return GetWindowLongPtr(hwnd, kFontSlot);
        case kSetSampleColour:
            SetWindowLong(hwnd, kColourSlot, static_cast<LONG>(wParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

// A second call finds the class and returns true, so it can be called before each use.
bool RegisterFontSampleClass() {
    WNDCLASS wc;
    if (GetClassInfo(nullptr, kFontSampleClass, &wc))
        return true;
    wc.lpfnWndProc = SampleWindowProc;
    // This must cover both slots: 8 + 4 = 12 bytes in a 64-bit build. A further slot needs this
    // sum raised too.
    wc.cbWndExtra = kColourSlot + static_cast<int>(sizeof(LONG));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kFontSampleClass;
    return RegisterClass(&wc) != 0;
}

}  // namespace win::commdlg
