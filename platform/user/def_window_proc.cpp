// The default handling of every message a window procedure passes on.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/core_state.h"
#include "platform/user/nc_hit_test.h"
#include "platform/user/paint_queue.h"
#include "platform/user/system_commands.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// By Windows convention a brush value of colour index + 1 stands for a system colour. The added 1
// keeps index 0 from looking like a null brush, which eraseWith refuses. It is no created object,
// so nobody has to delete it.
HBRUSH sysColorBrush(int index) {
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1));
}

// Fills just the clip box, the part being repainted. The result 0 tells the sender that the
// background was not erased, as for a class without a brush.
LRESULT eraseWith(HDC dc, HBRUSH brush) {
    if (dc == nullptr || brush == nullptr)
        return 0;
    RECT box;
    GetClipBox(dc, &box);
    FillRect(dc, &box, brush);
    return 1;
}

LRESULT setText(user::Window* w, LPARAM lParam) {
    auto text = reinterpret_cast<LPCSTR>(lParam);
    w->text = text != nullptr ? text : "";
    // The text may be drawn in the caption, so the frame has to be painted again.
    user::InvalidateFrame(w);
    return TRUE;
}

LRESULT getText(const user::Window* w, WPARAM size, LPARAM lParam) {
    auto buffer = reinterpret_cast<LPSTR>(lParam);
    // Zero is refused here because size is unsigned and size - 1 below would wrap around.
    if (buffer == nullptr || size == 0)
        return 0;
    // The size includes the terminator: "Notepad" with a size of 5 yields "Note" and returns 4.
    std::size_t n = std::min(w->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Opposite edges and corners share a cursor. Null means that the hit is no sizing edge, and the
// caller then takes the arrow.
HCURSOR sizingCursor(LRESULT hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return LoadCursor(nullptr, IDC_SIZEWE);
        case HTTOP:
        case HTBOTTOM:
            return LoadCursor(nullptr, IDC_SIZENS);
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            return LoadCursor(nullptr, IDC_SIZENWSE);
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return LoadCursor(nullptr, IDC_SIZENESW);
        default:
            return nullptr;
    }
}

// TRUE means the cursor is settled. In a nested child the question climbs through each parent that
// passes it to DefWindowProc, and the outermost answers first.
LRESULT setCursor(HWND hwnd, user::Window* w, LPARAM lParam) {
    // A child asks its parent first: a parent may keep a cursor over all its children.
    if ((w->style & WS_CHILD) != 0 &&
        SendMessage(w->parent, WM_SETCURSOR, HandleToWParam(hwnd), lParam) != 0) {
        return TRUE;
    }
    // The parent's procedure may have destroyed this window, so the old record pointer must not be
    // used after the call.
    if ((w = user::FindWindowRecord(hwnd)) == nullptr)
        return FALSE;
    // Hit codes can be negative. HTERROR is -2 and arrives as 0xFFFE; without the signed 16-bit
    // cast it would read as 65534 and never match.
    auto hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    if (hit == HTERROR) {
        // Over a disabled window (behind a modal dialog): the plain arrow.
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return FALSE;
    }
    if (hit == HTCLIENT || hit == HTNOWHERE) {
        HCURSOR classCursor = w->windowClass != nullptr ? w->windowClass->info.hCursor : nullptr;
        if (hit == HTCLIENT && classCursor != nullptr) {
            SetCursor(classCursor);
            return TRUE;
        }
        // A class without a cursor leaves the pointer as it is, so a shape the program set itself
        // survives. HTNOWHERE goes on to the arrow below.
        if (hit == HTCLIENT)
            return FALSE;
    }
    // A maximised window shows the arrow on its edges instead of a sizing cursor.
    HCURSOR edge = (w->style & WS_MAXIMIZE) == 0 ? sizingCursor(hit) : nullptr;
    SetCursor(edge != nullptr ? edge : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// Sets the colours in the control's DC and returns the brush for its background. The kind of
// control is in the high word of lParam; scroll bars differ from the rest only in that brush.
LRESULT ctlColor(WPARAM wParam, LPARAM lParam) {
    auto dc = WParamToHandle<HDC>(wParam);
    UINT type = HIWORD(static_cast<std::uintptr_t>(lParam));
    int background = type == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW;
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(sysColorBrush(background));
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A handle whose window has gone gets 0 for any message. Cases that send messages or destroy
    // the window must not use w afterwards.
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return 0;
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SETTEXT:
            return setText(w, lParam);
        case WM_GETTEXT:
            return getText(w, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Even with nothing to draw, this pair is needed: BeginPaint validates the update
            // region, and without that WM_PAINT would keep coming back.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return eraseWith(WParamToHandle<HDC>(wParam), w->windowClass != nullptr
                                                              ? w->windowClass->info.hbrBackground
                                                              : nullptr);
        case WM_ICONERASEBKGND:
            // A minimised window's icon stands on the desktop.
            return eraseWith(WParamToHandle<HDC>(wParam), sysColorBrush(COLOR_BACKGROUND));
        case WM_QUERYDRAGICON:
            return reinterpret_cast<LRESULT>(w->windowClass != nullptr ? w->windowClass->info.hIcon
                                                                       : nullptr);
        case WM_QUERYOPEN:
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_SETCURSOR:
            return setCursor(hwnd, w, lParam);
        case WM_MOUSEACTIVATE:
            if ((w->style & WS_CHILD) != 0) {
                // The parent decides first, and a nonzero answer is final. This lets an outer
                // window keep a click in a child from activating it.
                LRESULT parent = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
                if (parent != 0)
                    return parent;
            }
            return MA_ACTIVATE;
        case WM_ACTIVATE:
            // This is where an activated window normally gets the focus. A minimised one gets
            // none; FocusRestoredWindow makes up for it after restoring. ActivateWindow has
            // already stored the new active window, so this SetFocus does not start another
            // activation.
            if (LOWORD(wParam) != WA_INACTIVE && !user::IsMinimized(w))
                SetFocus(hwnd);
            return 0;
        case WM_NCHITTEST:
            // The coordinates are read as signed, so points left of or above the screen origin
            // stay correct.
            return user::HitTestWindow(w, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_NCLBUTTONDOWN:
            return user::DefNonClientButtonDown(hwnd, wParam, lParam);
        case WM_NCLBUTTONDBLCLK:
            return user::DefNonClientDoubleClick(hwnd, wParam, lParam);
        case WM_SYSCOMMAND:
            return user::DefSysCommand(hwnd, wParam, lParam);
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            return user::DefSysKey(hwnd, message, wParam, lParam);
        case WM_CTLCOLOR:
            return ctlColor(wParam, lParam);
        case WM_CANCELMODE:
            // Capture held by another window is not this window's to release.
            if (GetCapture() == hwnd)
                ReleaseCapture();
            return 0;
        case WM_MOUSEWHEEL:
            // An unhandled wheel message climbs from child to parent until a procedure handles it
            // or a window without WS_CHILD is reached.
            if ((w->style & WS_CHILD) != 0)
                return SendMessage(w->parent, message, wParam, lParam);
            return 0;
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            // For these two messages -1 tells the list box to carry out its own default action for
            // the key; 0 would select the first item.
            return -1;
        default:
            return 0;
    }
}

}  // namespace win
