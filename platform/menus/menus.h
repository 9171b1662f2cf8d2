// Menus and accelerators of the windowing layer: menu handles and their
// entries, menus and accelerator tables from the resource script, the menu
// bar of a top-level window, pop-ups tracked with the mouse and keyboard, and
// TranslateAccelerator.
//
// GetMenu, SetMenu and DrawMenuBar are the window core's (platform/user/user.h):
// it keeps the HMENU of each window and calls this library through its menu
// bar hooks, which InstallMenuBar registers.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace win {

using UINT_PTR = std::uintptr_t;

// Entry flags, with the values of the original platform.
inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_UNHILITE = 0x0000;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_HELP = 0x4000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;

// What GetMenuState, CheckMenuItem, EnableMenuItem and GetMenuItemID return
// for an entry that does not exist.
inline constexpr UINT kNoMenuItem = 0xFFFFFFFFu;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and every pop-up it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// name is a MENU block of the resource script, by id (MAKEINTRESOURCE) or name.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);

HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// -1 (kNoMenuItem) for a pop-up entry or a position past the end; 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
// A pop-up entry gives its flags in the low byte and its item count above them.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies at most maxCount - 1 characters and a terminator; returns the count copied.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int maxCount, UINT flags);

// Both return the previous state (MF_CHECKED / MF_GRAYED | MF_DISABLED bits) or -1.
UINT CheckMenuItem(HMENU menu, UINT item, UINT check);
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
BOOL HiliteMenuItem(HWND window, HMENU menu, UINT item, UINT hilite);

// newItem is a command id, or the HMENU of a pop-up with MF_POPUP.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR newItem, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCSTR text);
// DeleteMenu destroys a pop-up entry's menu; RemoveMenu hands it back to the caller.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

// The window's system menu, which the program may change (its own commands
// arrive as WM_SYSCOMMAND); null when the window has none. With revert the
// changes are dropped, the next call builds the menu afresh, and it returns null.
HMENU GetSystemMenu(HWND window, BOOL revert);

// The screen rectangle of an entry of a window's menu bar (menu == GetMenu) or
// of an open pop-up; FALSE when the entry is not on screen.
BOOL GetMenuItemRect(HWND window, HMENU menu, UINT position, RECT* rect);

// Accelerators.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};

struct MSG;

// name is an ACCELERATORS block of the resource script.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Sends WM_COMMAND (lParam MAKELONG(0, 1)) for a matching WM_KEYDOWN or
// WM_SYSKEYDOWN (virtual keys) or WM_CHAR or WM_SYSCHAR (characters). When
// the command is an entry of a pop-up of the window's menu, WM_INITMENU and
// WM_INITMENUPOPUP come first, and a grayed or disabled entry (or any entry
// of a minimised window's menu) gets no WM_COMMAND. Returns TRUE when the
// key matched, whether or not the command was sent.
int TranslateAccelerator(HWND window, HACCEL table, const MSG* message);

}  // namespace win

// What tests and the automation driver need beyond the original API.
namespace win::menus {

// Registers the menu bar hooks with the window core. A program that uses any
// menu call has them from start-up on; calling this again does nothing.
void InstallMenuBar();

// Opens pop-up `position` of the window's menu bar once the message loop runs
// again (the tracking is a modal loop, so it cannot start inside the caller).
BOOL PostOpenMenuPopup(HWND window, int position);
// The innermost pop-up on screen while a menu is tracked, else null.
HWND OpenPopupWindow();
HMENU OpenPopupMenu();
// Whether a menu (bar or pop-up) is being tracked.
bool IsMenuActive();

}  // namespace win::menus
