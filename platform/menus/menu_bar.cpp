// The menu bar hooks of the window core, and the calls that reach a menu
// through its window.
#include <string>

#include "platform/menus/bar_geometry.h"
#include "platform/menus/menu_label.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_painter.h"
#include "platform/menus/menu_state.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menu_tracker.h"
#include "platform/menus/menus.h"
#include "platform/menus/system_menu.h"
#include "platform/user/user.h"

namespace win {
namespace menus {
namespace {

int BarHeight(HMENU menu, int width) {
    return LayoutBar(menu, width).height;
}

// The rectangle is stored at each paint, so BarItemAt and RepaintBar work with the bar as it was
// last drawn.
void PaintBarHook(HWND frame, HMENU menu, HDC dc, const RECT& bar) {
    RememberBarRect(frame, bar);
    PaintBar(dc, bar, menu, TrackedBarItem(frame));
}

// A press on the bar that hits no entry starts no tracking.
void TrackBarHook(HWND frame, HMENU menu, POINT screen) {
    int item = BarItemAt(frame, menu, screen);
    if (item < 0)
        return;
    TrackMenuBar({frame, menu, item, /*openPopup=*/true, /*keyboard=*/false,
                  /*buttonDown=*/true});
}

// Returns the first entry with this mnemonic, or -1. Key 0 is refused because labels without a
// mnemonic also hold 0 and would match.
int BarMnemonic(HMENU menu, char key) {
    Menu* record = FindMenu(menu);
    if (!record || key == 0)
        return -1;
    for (std::size_t i = 0; i < record->items.size(); ++i) {
        if (ParseMenuLabel(record->items[i].text).mnemonic == key)
            return static_cast<int>(i);
    }
    return -1;
}

// A key of 0 stands for Alt alone; any other value is the character typed with it.
void MenuKeyHook(HWND frame, HMENU menu, UINT key) {
    // A minimised window has no bar on screen: Alt opens its system menu instead.
    if (IsIconic(frame)) {
        if (key == 0)
            SendMessage(frame, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return;
    }
    if (!IsMenu(menu) || GetMenuItemCount(menu) == 0)
        return;
    if (key == 0) {
        // Alt alone selects the first entry but opens no pop-up, while a mnemonic below opens its
        // entry's pop-up at once.
        TrackMenuBar({frame, menu, 0, /*openPopup=*/false, /*keyboard=*/true, false});
        return;
    }
    // MnemonicKey folds case, so 'F' and 'f' both find "&File". A character it maps to 0 finds
    // nothing.
    int item = BarMnemonic(menu, MnemonicKey(key));
    if (item >= 0)
        TrackMenuBar({frame, menu, item, /*openPopup=*/true, /*keyboard=*/true, false});
}

HMENU LoadMenuHook(HINSTANCE instance, LPCSTR name) {
    return LoadMenu(instance, name);
}

// Listener for menu edits. During tracking the change goes to the tracker; otherwise each
// remembered window showing this menu on its bar is repainted.
void MenuChanged(HMENU menu) {
    if (IsTracking()) {
        MenuChangedWhileTracking(menu);
    } else {
        RepaintBarsShowing(menu, TrackedBarItem);
    }
}

// Requests to open a pop-up arrive as messages to this hidden window, so the
// tracking loop starts from the message loop and not inside the requester.
constexpr char kRequestClass[] = "#MenuRequest";
// wParam carries the frame window and lParam the position of the bar entry.
constexpr UINT kOpenPopupRequest = WM_USER;

LRESULT RequestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kOpenPopupRequest)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // The frame may have been destroyed between posting and delivery, so it is checked here, and
    // its menu is read now and not taken from the time of the request.
    HWND frame = WParamToHandle<HWND>(wParam);
    if (IsWindow(frame))
        TrackMenuBar({frame, GetMenu(frame), static_cast<int>(lParam), true, false, false});
    return 0;
}

// Creates the window on first use and again if it has since been destroyed. The reference writes
// the new handle back into the shared state.
HWND RequestWindow() {
    HWND& window = MenuSubsystem().requestWindow;
    if (IsWindow(window))
        return window;
    WNDCLASS wc;
    // The class outlives the window, so it is registered only when it is not known yet.
    if (!GetClassInfo(nullptr, kRequestClass, &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = RequestProc;
        wc.lpszClassName = kRequestClass;
        if (!RegisterClass(&wc))
            return nullptr;
    }
    window =
        CreateWindow(kRequestClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return window;
}

}  // namespace

// Connects this code to the window core and to menu edits; until it has run, neither the hooks nor
// MenuChanged are registered from here.
void InstallMenuBar() {
    MenuBarHooks hooks;
    hooks.barHeight = BarHeight;
    hooks.paintBar = PaintBarHook;
    hooks.trackBar = TrackBarHook;
    hooks.menuKey = MenuKeyHook;
    hooks.trackSystemMenu = TrackSystemMenu;
    hooks.loadMenu = LoadMenuHook;
    hooks.destroyMenu = DestroyMenu;
    SetMenuBarHooks(hooks);
    SetMenuChangeListener(MenuChanged);
}

// TRUE means only that the request was posted: the pop-up opens later, when RequestProc receives
// it. The position is checked against the bar as it is now.
BOOL PostOpenMenuPopup(HWND window, int position) {
    HMENU bar = GetMenu(window);
    if (!IsMenu(bar) || position < 0 || position >= GetMenuItemCount(bar))
        return FALSE;
    HWND requests = RequestWindow();
    return requests && PostMessage(requests, kOpenPopupRequest, HandleToWParam(window), position);
}

HWND OpenPopupWindow() {
    return InnermostPopup();
}

HMENU OpenPopupMenu() {
    return InnermostPopupMenu();
}

bool IsMenuActive() {
    return IsTracking();
}

}  // namespace menus

BOOL HiliteMenuItem(HWND window, HMENU menu, UINT item, UINT hilite) {
    // hilite serves twice: its MF_BYPOSITION bit tells how item is looked up, and its MF_HILITE
    // bit is the new state.
    menus::ItemRef ref = menus::FindItem(menu, item, hilite);
    if (!ref.owner)
        return FALSE;
    menus::MenuItem& entry = *ref.entry();
    entry.flags = (entry.flags & ~MF_HILITE) | (hilite & MF_HILITE);
    if (menu == GetMenu(window))
        menus::RepaintBar(window, menu, menus::TrackedBarItem(window));
    return TRUE;
}

BOOL GetMenuItemRect(HWND window, HMENU menu, UINT position, RECT* rect) {
    if (!rect)
        return FALSE;
    // A position too large for int turns negative, which BarItemOnScreen refuses.
    auto index = static_cast<int>(position);
    if (menu == GetMenu(window))
        return menus::BarItemOnScreen(window, menu, index, rect);
    return menus::OpenPopupItemRect(menu, index, rect) ? TRUE : FALSE;
}

}  // namespace win
