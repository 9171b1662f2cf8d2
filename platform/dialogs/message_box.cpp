// MessageBox: a modal dialog made from the layer's own controls, sized to its
// text: an icon on the left, the text beside it, the buttons centred below.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_state.h"
#include "platform/gdi/gdi.h"

namespace win {

namespace {

struct ButtonSpec {
    int id;
    const char* text;
};

// The order is both the left-to-right order on screen and the index MB_DEFBUTTONn selects. The
// list is never empty, which MessageBox relies on when it takes size() - 1.
std::vector<ButtonSpec> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO:
            return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default:
            return {{IDOK, "OK"}};
    }
}

// 0 stands for no icon; MessageBox then adds no icon control and starts the text at the left
// margin.
WORD IconFor(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return 32513;
        case MB_ICONQUESTION:
            return 32514;
        case MB_ICONEXCLAMATION:
            return 32515;
        case MB_ICONASTERISK:
            return 32516;
        default:
            return 0;
    }
}

// Lives on MessageBox's stack while the dialog keeps only a pointer to it in DWL_USER. That holds
// because the modal call returns only after the dialog has ended.
struct BoxParams {
    std::vector<ButtonSpec> buttons;
    int defaultId = IDOK;
    // Escape and the close box: Cancel when there is one, OK for a lone OK,
    // else nothing (a question must be answered).
    int escapeId = 0;
};

// Rounds up so that a size turned back into pixels is no smaller than measured: 101 pixels at base
// 7 are 404 / 7, so 58 units, which map to 102 pixels. Expects a >= 0 and b > 0.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

BOOL MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* params = reinterpret_cast<BoxParams*>(GetWindowLongPtr(dialog, DWL_USER));
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtr(dialog, DWL_USER, lParam);
            params = reinterpret_cast<BoxParams*>(lParam);
            RECT r;
            GetWindowRect(dialog, &r);
            // Centres the box on the screen, not over its owner.
            const int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
            const int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
            SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            dialogs::DialogSetFocus(dialog, GetDlgItem(dialog, params->defaultId));
            // FALSE keeps the focus just given to the default button; TRUE would move it to the
            // first control that takes it.
            return FALSE;
        }
        case WM_COMMAND: {
            if (!params)
                return FALSE;
            int id = LOWORD(wParam);
            // Without a Cancel button, IDCANCEL is replaced by escapeId: IDOK for a lone OK, or 0
            // for Yes/No, which matches no button below and leaves the box open.
            if (id == IDCANCEL && GetDlgItem(dialog, IDCANCEL) == nullptr)
                id = params->escapeId;
            for (const ButtonSpec& b : params->buttons) {
                if (b.id == id)
                    EndDialog(dialog, id);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    BoxParams params;
    params.buttons = ButtonsFor(type);
    // The default-button bits become a zero-based index, cut to the last button: MB_DEFBUTTON3 on
    // a Yes/No box gives 2, then 1, so No.
    const std::size_t defaultIndex =
        std::min<std::size_t>((type & MB_DEFMASK) >> 8, params.buttons.size() - 1);
    params.defaultId = params.buttons[defaultIndex].id;
    for (const ButtonSpec& b : params.buttons) {
        if (b.id == IDCANCEL)
            params.escapeId = IDCANCEL;
    }
    if (params.buttons.size() == 1)
        params.escapeId = IDOK;

    const LONG base = GetDialogBaseUnits();
    // Both are divisors in the CeilDiv calls below, so they are kept at 1 or more.
    const dialogs::BaseUnits units{std::max(1, static_cast<int>(LOWORD(base))),
                                   std::max(1, static_cast<int>(HIWORD(base)))};
    const std::string body = text ? text : "";
    const std::string title = caption ? caption : "Error";

    // Measure in pixels with the system font, then express in dialog units.
    HDC dc = GetDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // Lines may take up to 5/8 of the screen width, 640 pixels on a screen 1024 wide. DT_CALCRECT
    // draws nothing and writes the size needed back to measured. DT_NOPREFIX matches the text
    // control's SS_NOPREFIX, so an '&' is measured as it is shown.
    RECT measured{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
    DrawText(dc, body.c_str(), static_cast<int>(body.size()), &measured,
             DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    const int captionWidth =
        LOWORD(GetTextExtent(dc, title.c_str(), static_cast<int>(title.size())));
    // The stock font must be out of the DC before the DC is released.
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);

    const int toUnitsX = 4;
    const int toUnitsY = 8;
    // The inverse of HorizontalUnitsToPixels, plus 2 units of slack in the width.
    const int textCx = CeilDiv((measured.right - measured.left) * toUnitsX, units.x) + 2;
    const int textCy = CeilDiv((measured.bottom - measured.top) * toUnitsY, units.y);
    const WORD icon = IconFor(type);
    const int iconCx = icon ? CeilDiv(GetSystemMetrics(SM_CXICON) * toUnitsX, units.x) : 0;
    const int iconCy = icon ? CeilDiv(GetSystemMetrics(SM_CYICON) * toUnitsY, units.y) : 0;
    const int margin = 8;
    const int buttonCx = 40;
    const int buttonCy = 14;
    const int gap = 6;
    const int count = static_cast<int>(params.buttons.size());
    // Three buttons take 3 * 40 + 2 * 6 = 132 units.
    const int rowCx = count * buttonCx + (count - 1) * gap;
    const int textX = margin + (icon ? iconCx + margin : 0);
    const int contentCy = std::max(textCy, iconCy);
    const int captionCx = CeilDiv(captionWidth * toUnitsX, units.x) + 24;

    // fontFace stays empty, so the dialog uses the system font the text was measured with.
    dialogs::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.caption = title;
    // Wide enough for the text with its icon, the button row and the caption, whichever needs
    // most.
    t.cx = std::max({textX + textCx + margin, rowCx + 2 * margin, captionCx});
    t.cy = margin + contentCy + margin + buttonCy + margin;
    if (icon) {
        t.controls.push_back({"STATIC", std::to_string(icon), -1, WS_CHILD | WS_VISIBLE | SS_ICON,
                              margin, margin, iconCx, iconCy});
    }
    // Text shorter than the icon is centred against it; taller text starts at the margin, level
    // with the icon.
    const int textY = margin + (contentCy - textCy) / 2;
    t.controls.push_back({"STATIC", body, -1,
                          WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, textX, textY,
                          textCx, textCy});
    int x = (t.cx - rowCx) / 2;
    bool first = true;
    for (const ButtonSpec& b : params.buttons) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                      (b.id == params.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Only the first button opens a group, so the arrow keys move among the buttons.
        if (first)
            style |= WS_GROUP;
        first = false;
        t.controls.push_back(
            {"BUTTON", b.text, b.id, style, x, margin + contentCy + margin, buttonCx, buttonCy});
        x += buttonCx + gap;
    }
    // The address of params reaches MessageBoxProc as the lParam of WM_INITDIALOG.
    const int result = dialogs::DialogBoxIndirectParam(nullptr, t, owner, MessageBoxProc,
                                                       reinterpret_cast<LPARAM>(&params));
    // A dialog that could not be made gives -1, which MessageBox reports as 0.
    return result < 0 ? 0 : result;
}

}  // namespace win
