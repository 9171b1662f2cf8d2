/*
 * Builds, keeps and opens the system menu of each window. GetSystemMenu creates a menu on first
 * request and stores it in a map held by the menu subsystem, so a program's changes last until it
 * reverts the menu or the window dies. TrackSystemMenu fetches the menu through it, grays entries
 * by the window's present state and passes a request to the menu tracker. ShowSystemBoxOpen only
 * handles how the caption's box looks meanwhile.
 */
#include "platform/menus/system_menu.h"

#include <map>

#include "platform/gdi/gdi.h"
#include "platform/menus/menu_state.h"
#include "platform/menus/menu_tracker.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"

namespace win::menus {
namespace {

struct Entry {
    UINT command;  // 0: a separator
    const char* text;
    bool inDialogs;  // dialogs have no minimise or maximise boxes and keep their size
};

// The order here is the order in the menu. GrayByState walks the same table, so a command added
// here also needs a case in Offers unless it is to be always enabled.
constexpr Entry kEntries[] = {
    {SC_RESTORE, "&Restore", false},    {SC_MOVE, "&Move", true},
    {SC_SIZE, "&Size", false},          {SC_MINIMIZE, "Mi&nimize", false},
    {SC_MAXIMIZE, "Ma&ximize", false},  {0, nullptr, true},
    {SC_CLOSE, "&Close\tAlt+F4", true},
};

// One of the three styles is enough to get the full menu.
bool IsDialogLike(DWORD style) {
    return (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0;
}

DWORD StyleOf(HWND frame) {
    return static_cast<DWORD>(GetWindowLong(frame, GWL_STYLE));
}

// A window with none of the three styles gets Move, the separator and Close; others get all seven
// entries. The style counts only at this moment: a later change of style alters the graying but
// adds no entries.
HMENU BuildSystemMenu(DWORD style) {
    HMENU menu = CreatePopupMenu();
    bool dialog = IsDialogLike(style);
    for (const Entry& entry : kEntries) {
        if (dialog && !entry.inDialogs)
            continue;
        if (entry.command == 0) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(menu, MF_STRING, entry.command, entry.text);
        }
    }
    return menu;
}

std::map<HWND, HMENU>& SystemMenus() {
    return MenuSubsystem().systemMenus;
}

// Windows come and go; their menus go with them the next time one is asked for.
void ForgetDestroyedWindows() {
    std::map<HWND, HMENU>& menus = SystemMenus();
    for (auto it = menus.begin(); it != menus.end();) {
        if (IsWindow(it->first)) {
            ++it;
        } else {
            DestroyMenu(it->second);
            // erase hands back the next element; stepping on from the erased one would be invalid.
            it = menus.erase(it);
        }
    }
}

bool Offers(HWND frame, UINT command) {
    DWORD style = StyleOf(frame);
    bool minimised = IsIconic(frame) != FALSE;
    bool maximised = IsZoomed(frame) != FALSE;
    switch (command) {
        case SC_RESTORE:
            // Restore leads back from either state, so it is grayed only for a window at its
            // normal size.
            return minimised || maximised;
        case SC_MOVE:
            // A minimised window can still be moved, as its icon; it can't be sized.
            return !maximised;
        case SC_SIZE:
            return !minimised && !maximised && (style & WS_THICKFRAME) != 0;
        case SC_MINIMIZE:
            return !minimised && (style & WS_MINIMIZEBOX) != 0;
        case SC_MAXIMIZE:
            return !maximised && (style & WS_MAXIMIZEBOX) != 0;
        default:
            return true;
    }
}

// Sets both ways, enabled or grayed, at each opening, so an entry grayed while the window was
// maximised comes back afterwards. This also overrides a program's own graying of these commands;
// Close is skipped and keeps whatever state the program gave it.
void GrayByState(HWND frame, HMENU menu) {
    for (const Entry& entry : kEntries) {
        if (entry.command != 0 && entry.command != SC_CLOSE)
            EnableMenuItem(menu, entry.command,
                           MF_BYCOMMAND | (Offers(frame, entry.command) ? MF_ENABLED : MF_GRAYED));
    }
}

// Rebuilds the square of the caption's box from its bottom-left corner. With a caption metric of
// 19 and a border of 1 the side is 18, so the corner (10, 40) gives left 10, top 22, right 28,
// bottom 40.
RECT BoxAbove(POINT bottomLeft) {
    int side = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    return {bottomLeft.x, bottomLeft.y - side, bottomLeft.x + side, bottomLeft.y};
}

}  // namespace

void TrackSystemMenu(HWND frame, POINT screen, bool keyboard) {
    HMENU menu = GetSystemMenu(frame, FALSE);
    if (!menu)
        return;
    GrayByState(frame, menu);
    bool iconic = IsIconic(frame) != FALSE;
    TrackRequest request;
    request.frame = frame;
    // An icon shows no bar to move on to.
    request.bar = iconic ? nullptr : GetMenu(frame);
    request.keyboard = keyboard;
    request.systemMenu = menu;
    if (iconic) {
        GetWindowRect(frame, &request.box);
    } else {
        request.box = BoxAbove(screen);
    }
    request.above = iconic;
    // A double click does the window's default action: an icon is restored, an open window closed.
    request.doubleClick = iconic ? SC_RESTORE : SC_CLOSE;
    TrackMenuBar(request);
}

void ShowSystemBoxOpen(HWND frame, const RECT& box, bool open) {
    if (IsIconic(frame))
        return;
    if (!open) {
        DrawMenuBar(frame);
        return;
    }
    RECT window;
    HDC dc = GetWindowDC(frame);
    if (!dc || !GetWindowRect(frame, &window))
        return;
    RECT inWindow = box;
    // A window DC has its origin at the window's top-left corner, not the screen's: a box at x 110
    // in a window at x 100 is inverted at x 10.
    OffsetRect(&inWindow, -window.left, -window.top);
    InvertRect(dc, &inWindow);
    ReleaseDC(frame, dc);
}

}  // namespace win::menus

namespace win {

// The map keeps the handle it returns and destroys it on a revert or once the window is gone, so
// callers must not hold on to it beyond that.
HMENU GetSystemMenu(HWND window, BOOL revert) {
    menus::ForgetDestroyedWindows();
    std::map<HWND, HMENU>& known = menus::SystemMenus();
    if (revert) {
        // The next request builds the menu afresh, without the program's changes.
        if (auto found = known.find(window); found != known.end()) {
            DestroyMenu(found->second);
            known.erase(found);
        }
        return nullptr;
    }
    if (!IsWindow(window) || (menus::StyleOf(window) & WS_SYSMENU) == 0)
        return nullptr;
    HMENU& menu = known[window];
    // True for a new map slot, which starts null, and also when the program has destroyed the menu
    // it was given.
    if (!IsMenu(menu))
        menu = menus::BuildSystemMenu(menus::StyleOf(window));
    return menu;
}

}  // namespace win
