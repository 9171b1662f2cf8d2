// Message numbers and the codes that travel with them, with the values of the
// original platform so that code written against it reads the same.
#pragma once

#include "platform/base/types.h"

namespace win {

// Window messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// FetchMessage offers it after posted messages, input and WM_QUIT, so a program that keeps posting
// to itself delays its own repainting.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
// PostQuitMessage only sets a flag; FetchMessage makes this message from it when no posted message
// or input passes the filter. GetMessage returns FALSE for it, which ends the usual loop.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_QUERYOPEN = 0x0013;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_CTLCOLOR = 0x0019;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_CANCELMODE = 0x001F;
// Mouse input sends it while no window has the capture, with the hit code in the low word of
// lParam and the mouse message in the high word.
inline constexpr UINT WM_SETCURSOR = 0x0020;
// Sent before a press activates a top-level window that is not yet active. The MA_ code returned
// decides both the activation and whether the press is delivered.
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_PAINTICON = 0x0026;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_COMPAREITEM = 0x0039;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
// lParam holds screen coordinates, not client ones. The HT code returned steers the rest of the
// mouse handling.
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
// This block repeats the client mouse messages in the same order, 0x160 lower: WM_LBUTTONDOWN
// 0x201 - 0x160 = 0xA1. ConvertMouseInput relies on that constant distance, so neither block can
// be reordered alone.
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONUP = 0x00A8;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// Same number as WM_KEYDOWN: it is the lower bound of a filter range, not a message of its own,
// and the two cannot both be cases of one switch.
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
// TranslateMessage posts it for keys that give a control character, such as 3 for Ctrl+C ('C' -
// 'A' + 1).
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_DEADCHAR = 0x0103;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
// Posted by TranslateMessage for a WM_SYSKEYDOWN while Alt is down: Alt+F without Shift gives 'f',
// 70 + 32 = 102.
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_SYSDEADCHAR = 0x0107;
// Upper bound for filters. WM_KEYFIRST to WM_KEYLAST takes in the key and character messages, the
// WM_SYS ones included, and stops short of WM_INITDIALOG.
inline constexpr UINT WM_KEYLAST = 0x0108;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
// DispatchMessage calls a nonzero lParam as a TIMERPROC instead of the window procedure, so lParam
// must be 0 or a real callback.
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_MENUCHAR = 0x0120;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
// A filter from here to WM_MOUSELAST covers client mouse messages and the wheel, but not the WM_NC
// ones, which lie far below.
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
// Each button has its down, up and double-click numbers in a row; mouse input reaches the other
// two by adding 1 and 2 to the down message.
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// Goes to the focus window, or else the active one, whatever lies under the pointer. lParam is in
// screen coordinates, unlike the other messages of this range.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_MOUSELAST = 0x020A;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
// Start of a program's private numbers. They should stay below kFirstRegisteredMessage, or they
// can collide with numbers from RegisterWindowMessage.
inline constexpr UINT WM_USER = 0x0400;

// RegisterWindowMessage hands out numbers from this range.
inline constexpr UINT kFirstRegisteredMessage = 0xC000;

// WM_ACTIVATE: wParam is one of these; lParam = MAKELONG(low word of the
// other window's handle, minimised flag).
inline constexpr UINT WA_INACTIVE = 0;
inline constexpr UINT WA_ACTIVE = 1;
// Mouse input passes this when a press activates a window or the enabled pop-up of a disabled one.
inline constexpr UINT WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE results.
inline constexpr LRESULT MA_ACTIVATE = 1;
// The two EAT codes swallow the press, so no button message follows. An answer outside these four,
// such as 0, is treated as MA_ACTIVATE.
inline constexpr LRESULT MA_ACTIVATEANDEAT = 2;
inline constexpr LRESULT MA_NOACTIVATE = 3;
inline constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// WM_SIZE wParam; lParam = MAKELONG(client width, client height).
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;
inline constexpr UINT SIZE_MAXSHOW = 3;
inline constexpr UINT SIZE_MAXHIDE = 4;

// WM_SHOWWINDOW lParam when the change comes from the owner.
inline constexpr UINT SW_PARENTCLOSING = 1;
inline constexpr UINT SW_PARENTOPENING = 3;

// WM_SYSCOMMAND wParam (the low four bits are the platform's own).
inline constexpr UINT SC_SIZE = 0xF000;
// Mask wParam with 0xFFF0 before comparing: 0xF012 & 0xFFF0 = 0xF010 is still SC_MOVE.
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_NEXTWINDOW = 0xF040;
inline constexpr UINT SC_PREVWINDOW = 0xF050;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_VSCROLL = 0xF070;
inline constexpr UINT SC_HSCROLL = 0xF080;
inline constexpr UINT SC_MOUSEMENU = 0xF090;
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT SC_ARRANGE = 0xF110;
inline constexpr UINT SC_RESTORE = 0xF120;
inline constexpr UINT SC_TASKLIST = 0xF130;
// The aliases share a value with the name they stand for, so a switch can list only one of each
// pair.
inline constexpr UINT SC_ICON = SC_MINIMIZE;
inline constexpr UINT SC_ZOOM = SC_MAXIMIZE;

// WM_NCHITTEST results.
inline constexpr LRESULT HTERROR = -2;
// Makes the hit test pass over this window and try what lies beneath it. Being negative, it needs
// the signed LRESULT.
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr LRESULT HTNOWHERE = 0;
// The code that separates the two paths of mouse input: HTCLIENT gives client messages in client
// coordinates, while other delivered codes give WM_NC messages with the code in wParam.
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr LRESULT HTCAPTION = 2;
inline constexpr LRESULT HTSYSMENU = 3;
inline constexpr LRESULT HTGROWBOX = 4;
inline constexpr LRESULT HTSIZE = HTGROWBOX;
inline constexpr LRESULT HTMENU = 5;
inline constexpr LRESULT HTHSCROLL = 6;
inline constexpr LRESULT HTVSCROLL = 7;
inline constexpr LRESULT HTMINBUTTON = 8;
inline constexpr LRESULT HTREDUCE = HTMINBUTTON;
inline constexpr LRESULT HTMAXBUTTON = 9;
inline constexpr LRESULT HTZOOM = HTMAXBUTTON;
inline constexpr LRESULT HTLEFT = 10;
inline constexpr LRESULT HTRIGHT = 11;
inline constexpr LRESULT HTTOP = 12;
inline constexpr LRESULT HTTOPLEFT = 13;
inline constexpr LRESULT HTTOPRIGHT = 14;
inline constexpr LRESULT HTBOTTOM = 15;
inline constexpr LRESULT HTBOTTOMLEFT = 16;
inline constexpr LRESULT HTBOTTOMRIGHT = 17;
inline constexpr LRESULT HTBORDER = 18;

// Scroll bars: which bar, and the WM_VSCROLL/WM_HSCROLL codes in wParam.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
// These four name a bar and are a separate set from the scroll codes below; SB_CTL and SB_PAGEUP
// are both 2.
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;
inline constexpr UINT SB_LINEUP = 0;
// Horizontal names repeat the vertical values, so one handler can serve both directions.
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// WM_VSCROLL/WM_HSCROLL lParam. Positions are 32-bit here (a list of
// 100,000 rows must scroll to its end), so lParam carries the whole thumb
// position in its low 32 bits and the low word of a scroll-bar control's
// handle above them (0 for a window's own scroll bar).
constexpr LPARAM MAKESCROLLLPARAM(LONG position, WORD control) {
    // The position goes through DWORD first so that a negative one is not sign-extended over the
    // control word. Position 100000 (0x186A0) with control 0x12 gives 0x12000186A0.
    return static_cast<LPARAM>(static_cast<std::uint64_t>(static_cast<DWORD>(position)) |
                               (static_cast<std::uint64_t>(control) << 32));
}
constexpr LONG GET_SCROLL_POS(LPARAM lParam) {
    // Keeps the low 32 bits and makes them signed again, so 0xFFFFFFFF comes back as -1.
    return static_cast<LONG>(static_cast<DWORD>(static_cast<std::uint64_t>(lParam) & 0xFFFFFFFFu));
}
constexpr WORD GET_SCROLL_CONTROL(LPARAM lParam) {
    return static_cast<WORD>((static_cast<std::uint64_t>(lParam) >> 32) & 0xFFFF);
}

// Mouse message wParam: buttons and modifiers held.
inline constexpr UINT MK_LBUTTON = 0x0001;
// Each value is one bit, to be combined with |. They must fit in 16 bits because WM_MOUSEWHEEL
// keeps the wheel delta in the high word.
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;

// Mouse message lParam: client coordinates as two signed 16-bit words.
constexpr int GET_X_LPARAM(LPARAM lParam) {
    // The cast to a signed 16-bit type keeps points left of the origin negative: 0xFFFB reads as
    // -5, where plain LOWORD would give 65531.
    return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
}
constexpr int GET_Y_LPARAM(LPARAM lParam) {
    return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
}
constexpr LPARAM MAKEPOINTLPARAM(int x, int y) {
    // Only 16 bits of each coordinate survive, so the range is -32768 to 32767; an x of 40000
    // reads back as -25536. The point (-5, 10) packs to 0x000AFFFB.
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

// WM_GETDLGCODE results.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Same bit as DLGC_WANTALLKEYS, so a receiver cannot tell the two apart.
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// WM_CTLCOLOR: lParam = MAKELONG(low word of the control's handle, one of these).
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
// Read the kind from the high word of lParam; the low word belongs to the handle.
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// PeekMessage flags.
inline constexpr UINT PM_NOREMOVE = 0x0000;
// PeekMessage tests this as a bit, so it can be combined with other flags. Without it the message
// stays queued and the next call can return it again.
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

}  // namespace win
