// The "STATIC" class: left, centred and right text, icons by resource id,
// and the filled and framed rectangles.
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/control_constants.h"
#include "platform/controls/draw3d.h"
#include "platform/resources/resources.h"

namespace win::controls {

namespace {

// Kept per window through AttachState. The font belongs to whoever sent WM_SETFONT and is not
// deleted here.
struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
    bool ownsIcon = false;  // loaded from the window text, released at the end
};

DWORD KindOf(HWND hwnd) {
    return StyleOf(hwnd) & SS_TYPEMASK;
}

// An icon static's text names its icon: digits are a resource id.
HICON LoadIconNamed(HINSTANCE instance, const char* name) {
    if (!name || !*name)
        return nullptr;
    // A single character other than a digit makes the whole text a name: "12" is looked up as id
    // 12, "12a" as the name "12a".
    bool digits = true;
    for (const char* p = name; *p; ++p)
        digits = digits && std::isdigit(static_cast<unsigned char>(*p));
    if (digits) {
        const long id = std::strtol(name, nullptr, 10);
        // Ids are 16 bits wide, so larger numbers are refused before the cast; 65537 would
        // otherwise load icon 1. strtol saturates on very long digit strings, so they end up here
        // too.
        if (id <= 0 || id > 0xFFFF)
            return nullptr;
        return LoadIcon(instance, MAKEINTRESOURCE(static_cast<WORD>(id)));
    }
    return LoadIcon(instance, name);
}

// The size given at creation is replaced by the system icon size, while position, z-order and
// activation stay as they were.
void SizeToIcon(HWND hwnd) {
    SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An icon handed in with STM_SETICON is only forgotten, not destroyed. Both fields are cleared
// either way, so a second call does nothing.
void ReleaseIcon(StaticState* s) {
    if (s->icon && s->ownsIcon)
        DestroyIcon(s->icon);
    s->icon = nullptr;
    s->ownsIcon = false;
}

// The alignment kinds are values in the masked bits, not separate flags, hence the switch. Only
// the simple and no-wrap kinds stay on one line; the others break at words.
UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            format |= DT_LEFT | DT_SINGLELINE;
            break;
        default:
            format |= DT_LEFT | DT_WORDBREAK;
            break;
    }
    // Without this flag DrawText takes an ampersand as the mark for an underlined letter.
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

void PaintText(HWND hwnd, HDC dc, const StaticState* s, const RECT& client) {
    // The background has to be filled here because WM_ERASEBKGND draws nothing.
    FillControlBackground(hwnd, dc, CTLCOLOR_STATIC, client);
    const int length = GetWindowTextLength(hwnd);
    // The extra byte holds the terminator that GetWindowText writes; DrawText gets the length
    // without it.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(hwnd, text.data(), length + 1);
    HFONT old = SelectControlFont(dc, s->font);
    SetBkMode(dc, TRANSPARENT);
    // This comes after the background fill so that grey wins over a text colour set on the DC
    // before it.
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT area = client;
    DrawText(dc, text.c_str(), length, &area, TextFormat(StyleOf(hwnd)));
    SelectObject(dc, old);
}

void PaintShape(HDC dc, DWORD kind, const RECT& client) {
    const int color = kind == SS_BLACKRECT || kind == SS_BLACKFRAME ? COLOR_WINDOWFRAME
                      : kind == SS_GRAYRECT || kind == SS_GRAYFRAME ? COLOR_BTNSHADOW
                                                                    : COLOR_WINDOW;
    // Relies on the numbering of the styles: the filled rectangles come before the frames, and
    // Paint passes only kinds from SS_BLACKRECT to SS_WHITEFRAME.
    if (kind <= SS_WHITERECT) {
        FillRect(dc, &client, SysColorBrush(color));
    } else {
        FrameRect(dc, &client, SysColorBrush(color));
    }
}

void Paint(HWND hwnd, StaticState* s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD kind = KindOf(hwnd);
    if (kind == SS_ICON) {
        FillControlBackground(hwnd, dc, CTLCOLOR_STATIC, client);
        if (s->icon)
            DrawIcon(dc, 0, 0, s->icon);
    } else if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
        PaintShape(dc, kind, client);
    } else {
        PaintText(hwnd, dc, s, client);
    }
    EndPaint(hwnd, &ps);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state is fetched only after AttachState has returned true; otherwise the message gets
    // the default handling.
    if (!AttachState<StaticState>(hwnd, message)) {
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    StaticState* s = StateOf<StaticState>(hwnd);
    switch (message) {
        case WM_CREATE:
            // The window text is read once, from the creation data, as the icon's name. The
            // control takes the icon size even when no icon could be loaded.
            if (KindOf(hwnd) == SS_ICON) {
                const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
                s->icon = LoadIconNamed(cs->hInstance, cs->lpszName);
                s->ownsIcon = s->icon != nullptr;
                SizeToIcon(hwnd);
            }
            return 0;
        case WM_DESTROY:
            ReleaseIcon(s);
            return 0;
        case WM_PAINT:
            Paint(hwnd, s);
            return 0;
        // Claiming the background is erased avoids a flash before WM_PAINT; the text and icon
        // paths fill it themselves.
        case WM_ERASEBKGND:
            return 1;
        // Clicks go through to the parent, as on the original: dialogs give
        // their icons behaviour by watching the mouse themselves.
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam is the redraw flag; the dialog code sends FALSE while its
            // controls are being created.
            if (LOWORD(static_cast<std::uintptr_t>(lParam)))
                InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETTEXT: {
            // The default handler stores the new text first. For an icon static the text is also
            // the new icon's name, so the old icon is released and the new one loaded; a name that
            // cannot be loaded leaves the control without an icon.
            const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            if (KindOf(hwnd) == SS_ICON) {
                ReleaseIcon(s);
                s->icon = LoadIconNamed(
                    reinterpret_cast<HINSTANCE>(GetWindowLongPtr(hwnd, GWL_HINSTANCE)),
                    reinterpret_cast<const char*>(lParam));
                s->ownsIcon = s->icon != nullptr;
            }
            InvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        // The new icon stays the caller's property. The previous one is returned only if a caller
        // supplied it; an icon the control loaded itself is destroyed, and null is returned so
        // that nobody receives a dead handle.
        case STM_SETICON: {
            HICON previous = s->icon;
            if (s->ownsIcon) {
                ReleaseIcon(s);
                previous = nullptr;
            }
            s->icon = reinterpret_cast<HICON>(wParam);
            s->ownsIcon = false;
            InvalidateRect(hwnd, nullptr, FALSE);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(s->icon);
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC StaticWindowProc() {
    return StaticProc;
}

}  // namespace win::controls
