// The window core of the layer: classes, windows, messages, painting, the
// desktop's window management, input, focus, timers, window scroll bars and
// system metrics, with the names and integer results of the original platform.
#pragma once

#include "platform/base/types.h"
#include "platform/user/ansi_case.h"
#include "platform/user/keys.h"
#include "platform/user/menu_bar_hooks.h"
#include "platform/user/messages.h"
#include "platform/user/rects.h"
#include "platform/user/styles.h"
#include "platform/user/wheel.h"

namespace win {

using ATOM = WORD;
using LONG_PTR = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    // A brush, or a system colour index + 1 (COLOR_WINDOW + 1) cast to HBRUSH.
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;  // a name or MAKEINTRESOURCE(id)
    LPCSTR lpszClassName = nullptr;
};

// lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;  // cursor position (screen) when the message was queued
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;  // TRUE: the background still needs erasing
    RECT rcPaint;         // the update rectangle, client coordinates
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
};

// lParam of WM_GETMINMAXINFO.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// lParam of WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// ---- Classes ------------------------------------------------------------
ATOM RegisterClass(const WNDCLASS* wc);  // 0 when the name is taken or invalid
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
int GetClassName(HWND hwnd, LPSTR buffer, int bufferSize);
LONG_PTR GetClassLong(HWND hwnd, int index);
LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value);

// ---- Windows ------------------------------------------------------------
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a pop-up
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDesktopWindow();
HWND FindWindow(LPCSTR className, LPCSTR windowName);  // top-level windows; null matches any
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);
int GetDlgCtrlID(HWND hwnd);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);  // GWL_WNDPROC, pointers in extra bytes
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);

// One pointer of per-window data for the layer's own classes (controls,
// dialogs), and named properties.
void SetWindowData(HWND hwnd, void* data);
void* GetWindowData(HWND hwnd);
BOOL SetProp(HWND hwnd, LPCSTR name, void* data);
void* GetProp(HWND hwnd, LPCSTR name);
void* RemoveProp(HWND hwnd, LPCSTR name);

BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize);  // cut to bufferSize - 1
int GetWindowTextLength(HWND hwnd);

// ---- Messages -----------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// hwnd null: any window of the program; min = max = 0: any message.
// GetMessage: 0 for WM_QUIT, -1 for a window that does not exist.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT flags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL WaitMessage();
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessage(LPCSTR name);  // the same number for the same name, ignoring case
DWORD GetMessagePos();                    // MAKELONG(x, y) of the last message retrieved
DWORD GetMessageTime();
DWORD GetTickCount();  // milliseconds, monotonic

// ---- Timers -------------------------------------------------------------
// WM_TIMER comes when nothing else is queued, one per timer however late.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Painting -----------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // rect null: the client area
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
HDC GetDC(HWND hwnd);        // client area; null hwnd: the screen
HDC GetWindowDC(HWND hwnd);  // the whole window, frame included
int ReleaseDC(HWND hwnd, HDC dc);
// Moves the client pixels (or the part in rect) by dx, dy and invalidates,
// with erasing, only what the move exposed.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);

// ---- Window management --------------------------------------------------
BOOL ShowWindow(HWND hwnd, int command);  // the previous visibility
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, width, height)
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL hasMenu);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // TRUE when it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL CloseWindow(HWND hwnd);  // minimises

// The HMENU a top-level window holds; SetMenu and DrawMenuBar lay out the
// frame again. Menus themselves are platform/menus/menus.h.
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);

// ---- Focus, activation, capture ------------------------------------------
HWND SetFocus(HWND hwnd);  // the window that had the focus
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// ---- Keyboard and cursor ---------------------------------------------------
// High bit (result < 0) while the key is down; low bit toggles on each press.
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
// The key press now down was taken whole by a modal loop (the menu's): the
// text the host sends for it is dropped until the key is released or another
// goes down, so it never reaches a window as characters.
void DropTextOfKeyPress(UINT virtualKey);
HCURSOR SetCursor(HCURSOR cursor);  // the previous cursor
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT ms);

// ---- Window scroll bars (SB_HORZ, SB_VERT) --------------------------------
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);  // the previous position
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
void ShowScrollBar(HWND hwnd, int bar, BOOL show);

// ---- System metrics ---------------------------------------------------------
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_DEBUG = 22;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXICONSPACING = 38;
inline constexpr int SM_CYICONSPACING = 39;
inline constexpr int SM_MENUDROPALIGNMENT = 40;
inline constexpr int SM_CMETRICS = 43;
int GetSystemMetrics(int index);  // 0 for an unknown index

}  // namespace win
