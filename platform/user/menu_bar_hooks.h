// The seam between the window core and the menu library. The core lays out a
// top-level window's non-client area and owns the HMENU a window holds
// (GetMenu, SetMenu and DrawMenuBar are the core's, in user.h); the menu
// library registers these functions so the core can size, paint and hand over
// the bar without linking against it.
#pragma once

#include "platform/base/types.h"

namespace win {

struct MenuBarHooks {
    // Height in pixels of the bar for this menu laid out in a window of this
    // width (wrapping onto more lines when needed), including the line that
    // separates it from the client area.
    int (*barHeight)(HMENU menu, int width) = nullptr;

    // Draw the bar into dc; bar is the bar's rectangle in dc's coordinates.
    void (*paintBar)(HWND frame, HMENU menu, HDC dc, const RECT& bar) = nullptr;

    // A mouse press on the bar (screen coordinates). The menu library tracks
    // the menu with its own loop and sends WM_COMMAND itself.
    void (*trackBar)(HWND frame, HMENU menu, POINT screen) = nullptr;

    // A keyboard request for the bar (WM_SYSCOMMAND SC_KEYMENU): key is 0 for
    // Alt or F10 alone, else the character typed with Alt. Alt+Space (' ')
    // comes here only while no trackSystemMenu is registered.
    void (*menuKey)(HWND frame, HMENU menu, UINT key) = nullptr;

    // A press on the system menu box (screen coordinates of the box's
    // bottom-left corner), a click on a minimised window's icon (its
    // top-left corner) or Alt+Space (keyboard true). May stay null: the box
    // then only closes the window on a double click.
    void (*trackSystemMenu)(HWND frame, POINT screen, bool keyboard) = nullptr;

    // The class menu: loaded by name when a window of a class with a menu
    // name is created without a menu, destroyed with the window.
    HMENU (*loadMenu)(HINSTANCE instance, LPCSTR name) = nullptr;
    BOOL (*destroyMenu)(HMENU menu) = nullptr;
};

void SetMenuBarHooks(const MenuBarHooks& hooks);
const MenuBarHooks& GetMenuBarHooks();

}  // namespace win
