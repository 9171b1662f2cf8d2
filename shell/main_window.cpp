/*
 * Receives the main window's messages and hands each to the part of the shell or the views that
 * deals with it. MainWindowProc itself mostly unpacks parameters and picks the return value;
 * messages it does not handle go to DefWindowProc. The state is kept in Shell and View, filled at
 * WM_CREATE, before input arrives. MainWindowClass describes the window class that ties this
 * procedure to the window.
 */
#include "shell/main_window.h"

#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "resources/resource_ids.h"
#include "shell/busy_cursor.h"
#include "shell/commands.h"
#include "shell/help_request.h"
#include "shell/menu_state.h"
#include "shell/open_item.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "shell/transactions.h"
#include "shell/window_layout.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

void OnCreate(win::HWND hwnd) {
    // Shell.Instance must be set before the window is created, because the icon and the busy
    // cursors are loaded from it here.
    Shell.MinimisedIcon = win::LoadIcon(Shell.Instance, win::MAKEINTRESOURCE(kProgramIcon));
    LoadBusyCursors(Shell.Instance);
    win::ShowScrollBar(hwnd, win::SB_VERT, win::FALSE);
    View.HelpContext = kHelpContents;
}

// Activation and focus draw the selection's frame again. An icon has no
// rows: placing the frame there would scroll the selection to the top.
void RedrawSelection(win::HWND hwnd) {
    if (View.SelectionShown && !win::IsIconic(hwnd))
        View.SelectedRow = SetSelection(View.SelectedRow, 1, -1);
}

// Keys released while a dialog or another window had the keyboard never
// reach the list.
void TakeKeyboard(win::HWND hwnd) {
    ReadCtrlState();
    RedrawSelection(hwnd);
}

// The x is signed: a low word of 0xFFF6 means -10, not 65526, so the cast to short has to come
// before widening to int.
int ClientX(win::LPARAM lParam) {
    return static_cast<short>(win::LOWORD(static_cast<win::DWORD>(lParam)));
}

}  // namespace

win::LRESULT MainWindowProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam,
                            win::LPARAM lParam) {
    switch (message) {
        case win::WM_CREATE:
            OnCreate(hwnd);
            return 0;
        case win::WM_DESTROY:
            OnDestroy(hwnd);
            return 0;
        case win::WM_CLOSE:
            OnClose(hwnd);
            return 0;
        case win::WM_SIZE:
            OnSize(hwnd, wParam);
            return 0;
        case win::WM_MOVE:
        // WM_MOVE shares the paint handler, which is given the message to tell the two apart.
        case win::WM_PAINT:
            PaintMainWindow(hwnd, message, wParam);
            return 0;
        case win::WM_ACTIVATE:
            // Only the low word holds the activation state; the high word tells whether the window
            // is minimised. A window losing activation has no keyboard to read.
            if (win::LOWORD(static_cast<win::DWORD>(wParam)) == win::WA_INACTIVE)
                return 0;
            TakeKeyboard(hwnd);
            // For a window that is not minimised the default handling sets the focus, so
            // WM_SETFOCUS follows and TakeKeyboard may run twice; it has to bear that.
            return win::DefWindowProc(hwnd, message, wParam, lParam);
        case win::WM_SETFOCUS:
            TakeKeyboard(hwnd);
            return win::DefWindowProc(hwnd, message, wParam, lParam);
        case win::WM_SETCURSOR:
            return OnSetCursor(hwnd, wParam, lParam);
        case win::WM_QUERYDRAGICON:
            // Windows asks for this when a minimised window whose class has no icon is dragged.
            return reinterpret_cast<win::LRESULT>(Shell.MinimisedIcon);
        case win::WM_INITMENUPOPUP:
            // The low word is the pop-up's position in its parent menu, such as 3 for
            // kBookmarksMenu.
            InitMenuPopup(win::WParamToHandle<win::HMENU>(wParam),
                          win::LOWORD(static_cast<win::DWORD>(lParam)));
            return 0;
        case win::WM_COMMAND:
            OnCommand(hwnd, wParam, lParam);
            return 0;
        case win::WM_LBUTTONDBLCLK:
            // Also reached from the View Item command, which sends this message with the type
            // icon's x.
            OpenSelectedItem(false, ClientX(lParam));
            return 0;
        case win::WM_RBUTTONDBLCLK:
            OpenSelectedItem(true, ClientX(lParam));
            return 0;
        case win::WM_ERASEBKGND:
            // The result matters to Windows: nonzero says that the background has been erased.
            return ViewEraseBackground(hwnd, wParam, lParam);
        case win::WM_KEYDOWN:
            ViewKeyDown(hwnd, wParam);
            return 0;
        case win::WM_SYSKEYDOWN:
            // Accelerators are not translated while a network call waits,
            // and that is when the cancel key is wanted.
            if (wParam == win::VK_OEM_PERIOD && TransactionRunning()) {
                CancelCommand();
                return 0;
            }
            return win::DefWindowProc(hwnd, message, wParam, lParam);
        case win::WM_KEYUP:
            ViewKeyUp(hwnd, wParam);
            return 0;
        case win::WM_VSCROLL:
            ViewScroll(hwnd, wParam, lParam);
            return 0;
        case win::WM_MOUSEWHEEL:
            ViewWheel(hwnd, wParam);
            return 0;
        case win::WM_LBUTTONDOWN:
        // The first press of a double click arrives here, ahead of the double-click message that
        // opens the item.
        case win::WM_RBUTTONDOWN:
            ViewMouseDown(hwnd, lParam);
            return 0;
        // The number of a registered message is known only at run time, so it cannot be a case
        // label.
        default:
            // A Help button of a common dialog owned by the main window.
            if (message == win::RegisterWindowMessage("commdlg_help")) {
                ShowHelp(kHelpSavingFiles);
                return 0;
            }
            return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

win::WNDCLASS MainWindowClass(win::HINSTANCE instance) {
    win::WNDCLASS wc;
    // Without this style Windows sends a second plain button press in place of a double click, and
    // the mouse could no longer open items.
    wc.style = win::CS_DBLCLKS;
    wc.lpfnWndProc = MainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    // A system colour stands in for a brush as its index plus one, which keeps colour 0 apart from
    // a null brush.
    wc.hbrBackground =
        reinterpret_cast<win::HBRUSH>(static_cast<std::intptr_t>(win::COLOR_WINDOW + 1));
    wc.lpszMenuName = win::MAKEINTRESOURCE(kMenuResource);
    wc.lpszClassName = kMainWindowClassName;
    return wc;
}
