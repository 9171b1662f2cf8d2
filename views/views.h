// What the main window procedure calls for the directory view (the list in
// its client area) and for the status bar. The view has no window of its
// own: each function below is one branch of the main window's procedure.
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "platform/user/user.h"

struct DirectoryPage;

// ---- Directory view ----------------------------------------------------

// The main window's client area while it is not minimised, into dc (its
// paint context): the focus frame erased, the rows of the page on display
// painted, the status bar laid over the bottom of the window inside its
// left frame, and the frame drawn again.
void PaintClientArea(win::HWND hwnd, win::HDC dc);

// Paints page's rows into dc (the main window's paint context) and
// recomputes the layout values and the scroll bar. Nothing when page is null.
void PaintDirectory(DirectoryPage* page, win::HDC dc);

// Erases the focus frame; when draw is non-zero moves the selection to
// visible row `row` (scrolling by single rows where needed), picks the
// frame's column from client x (-1: the text column) and draws it. Returns
// the row actually selected, which callers store in View.SelectedRow.
std::int32_t SetSelection(std::int32_t row, int draw, int x);

// The focus frame alone: erased in the window colour, or drawn. Both do
// nothing while no selection is shown.
void EraseFocusFrame(win::HDC dc);
void DrawFocusFrame(win::HDC dc);

// Main window branches. hwnd is the main window.
win::LRESULT ViewEraseBackground(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
void ViewKeyDown(win::HWND hwnd, win::WPARAM virtualKey);
void ViewKeyUp(win::HWND hwnd, win::WPARAM virtualKey);
// On activation and focus: Ctrl as the keyboard holds it now.
void ReadCtrlState();
void ViewScroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam);
// Three rows a notch, each one line step of the scroll bar.
void ViewWheel(win::HWND hwnd, win::WPARAM wParam);
// WM_LBUTTONDOWN and WM_RBUTTONDOWN alike; lParam carries the client point.
void ViewMouseDown(win::HWND hwnd, win::LPARAM lParam);

// The view's icons are loaded on first use; shutdown releases them once.
void ReleaseViewIcons();

// ---- Status bar ----------------------------------------------------------

inline constexpr const char* kStatusBarClassName = "StatusBar";

win::LRESULT StatusBarProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                           win::LPARAM lParam);

// The back button sends Previous Site with the status bar's own handle as
// lParam, so no menu, accelerator or control notification is taken for it.
win::LPARAM BackButtonNotification(win::HWND bar);
bool IsBackButtonNotification(win::LPARAM lParam);

// The class the shell registers at start-up: CS_CLASSDC, the button-face
// background, the arrow cursor, StatusBarProc, no icon, no extra bytes.
win::WNDCLASS StatusBarClass(win::HINSTANCE instance);
