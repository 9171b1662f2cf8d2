// The "Tunnelix" main window: its class and its window procedure, which
// dispatches to the shell's handlers and to the directory view's branches.
#pragma once

#include "platform/user/user.h"

inline constexpr const char* kMainWindowClassName = "Tunnelix";
// Its fourteenth byte is 0xDF, the ANSI sharp s.
inline constexpr const char* kMainWindowCaption =
    "Tunnelix v0.8\xDF"
    "a3";

win::LRESULT MainWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                            win::LPARAM lParam);

// CS_DBLCLKS, the window background, the arrow cursor, menu kMenuResource, no icon
// (the window draws icon 202 itself while minimised), no extra bytes.
win::WNDCLASS MainWindowClass(win::HINSTANCE instance);
