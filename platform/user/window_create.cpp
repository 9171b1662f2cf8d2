// CreateWindow: the record, its place among its siblings, then WM_NCCREATE
// and WM_CREATE inside the call (either may refuse). A window created
// visible is shown at once; WM_SIZE and WM_MOVE come with the first show.
#include <algorithm>
#include <memory>

#include "platform/user/class_table.h"
#include "platform/user/core_state.h"
#include "platform/user/paint_queue.h"
#include "platform/user/signals.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

struct Placement {
    int x, y, width, height;
};

// Only x and width are tested for CW_USEDEFAULT. Each then sets its partner as well, so a y or
// height passed beside it is ignored.
Placement defaultPlacement(Placement asked) {
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    if (asked.x == CW_USEDEFAULT) {
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        int& cascade = user::Core().cascade;
        // The offset starts over after eight windows: with a step of 20 they open at 0, 20 and so
        // on up to 140, then at 0 again.
        asked.x = step * (cascade % 8);
        asked.y = step * (cascade % 8);
        ++cascade;
    }
    if (asked.width == CW_USEDEFAULT) {
        asked.width = screenW * 3 / 4;
        asked.height = screenH * 3 / 4;
    }
    return asked;
}

// Finds the menu for a window created without one of its own. The menuName string wins over the
// raw lpszMenuName pointer, which by Win32 convention may carry a resource number instead of text.
HMENU classMenu(const user::WindowClass* c, HINSTANCE instance) {
    const MenuBarHooks& hooks = GetMenuBarHooks();
    if (hooks.loadMenu == nullptr)
        return nullptr;
    if (!c->menuName.empty())
        return hooks.loadMenu(instance, c->menuName.c_str());
    if (c->info.lpszMenuName != nullptr)
        return hooks.loadMenu(instance, c->info.lpszMenuName);
    return nullptr;
}

std::unique_ptr<user::Window> makeRecord(user::WindowClass* c, DWORD exStyle, LPCSTR name,
                                         DWORD style, HINSTANCE instance) {
    auto w = std::make_unique<user::Window>();
    w->windowClass = c;
    w->proc = c->info.lpfnWndProc;
    w->instance = instance;
    // Overlapped windows always have a caption, as on the original platform.
    if ((style & (WS_POPUP | WS_CHILD)) == 0)
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    // These bits are held back while the window is being created; showAsCreated reads them from
    // the caller's style once both creation messages have been accepted.
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    // A null name, or a resource number in place of a pointer, gives an empty title, since neither
    // can be read as text.
    w->text = name != nullptr && !IS_INTRESOURCE(name) ? name : "";
    w->vertical.shown = (style & WS_VSCROLL) != 0;
    w->horizontal.shown = (style & WS_HSCROLL) != 0;
    w->extraBytes.assign(static_cast<std::size_t>(c->info.cbWndExtra), 0);
    return w;
}

// Only a WS_CHILD window hangs under the window it was given. The others become children of the
// desktop, and their tie to another window is kept in the owner field instead.
void link(user::Window* w, user::Window* parent) {
    if ((w->style & WS_CHILD) != 0) {
        w->parent = parent->handle;
        parent->children.push_back(w->handle);
    } else {
        w->parent = user::Desktop()->handle;
        user::InsertTopLevel(w);
    }
}

void showAsCreated(HWND hwnd, DWORD style) {
    if ((style & WS_VISIBLE) == 0)
        return;
    int command = (style & WS_MINIMIZE) != 0   ? SW_SHOWMINIMIZED
                  : (style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED
                                               : SW_SHOW;
    // A child is shown with SW_SHOWNA, which does not activate it; this also overrides a minimized
    // or maximized start.
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w != nullptr && !user::IsTopLevel(w))
        command = SW_SHOWNA;
    ShowWindow(hwnd, command);
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
    user::WindowClass* c = user::FindClass(className);
    if (c == nullptr)
        return nullptr;
    // From the first window on, a terminal's Ctrl+C closes the program as a user would.
    user::InstallSignalHandlers();
    user::Window* parentRecord = user::FindWindowRecord(parent);
    bool child = (style & WS_CHILD) != 0;
    // A child must have an existing parent other than the desktop, since link dereferences that
    // record.
    if (child && (parentRecord == nullptr || parentRecord == user::Desktop()))
        return nullptr;
    // A window that is not a child may go without an owner, but a handle that matches no window is
    // refused.
    if (!child && parent != nullptr && parentRecord == nullptr)
        return nullptr;

    auto record = makeRecord(c, exStyle, windowName, style, instance);
    if (child) {
        // A child has no menu bar, so the menu argument carries its numeric id, the value GWL_ID
        // reads back.
        record->id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menu));
    } else {
        // The owner is the top-level window above the one given: a pop-up created with a button as
        // its parent belongs to the window that holds the button.
        record->owner = parentRecord != nullptr && parentRecord != user::Desktop()
                            ? user::TopLevelOf(parentRecord)->handle
                            : nullptr;
        record->menu = menu != nullptr ? menu : classMenu(c, instance);
        // Tells a menu loaded here from one the caller passed, so that the failure path below
        // destroys only the former.
        record->menuFromClass = menu == nullptr && record->menu != nullptr;
    }
    Placement place{x, y, width, height};
    if (!child)
        place = defaultPlacement(place);
    if (child && place.x == CW_USEDEFAULT)
        place.x = place.y = 0;
    if (child && place.width == CW_USEDEFAULT)
        place.width = place.height = 0;
    record->rect = user::BoundedWindowRect(place.x, place.y, place.width, place.height, !child);
    record->normalRect = record->rect;

    // Taken now because the record is moved into AllocateWindow and can't be read after a failure.
    HMENU ownedMenu = record->menuFromClass ? record->menu : nullptr;
    HWND hwnd = user::AllocateWindow(std::move(record));
    if (hwnd == nullptr) {
        if (ownedMenu != nullptr && GetMenuBarHooks().destroyMenu != nullptr) {
            GetMenuBarHooks().destroyMenu(ownedMenu);
        }
        return nullptr;
    }
    user::Window* w = user::FindWindowRecord(hwnd);
    // Matched by the decrement in freeTree, which also runs when creation is refused below.
    ++c->windowCount;
    link(w, parentRecord != nullptr ? parentRecord : user::Desktop());
    user::ApplyLayout(w);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    // Size and position come from the bounded rectangle, so the window procedure sees real numbers
    // and not CW_USEDEFAULT.
    cs.cx = user::Width(w->rect);
    cs.cy = user::Height(w->rect);
    cs.x = w->rect.left;
    cs.y = w->rect.top;
    cs.style = w->style;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // WM_NCCREATE refuses with 0 and WM_CREATE with -1; the second isn't sent if the first
    // refuses. The window is already linked and counted by now, so it takes a full DestroyWindow
    // to undo it.
    if (SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0 ||
        SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // The window procedure may have destroyed the window while handling these messages, so the
    // handle is looked up again, here and after showing.
    if (!IsWindow(hwnd))
        return nullptr;
    showAsCreated(hwnd, style);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

}  // namespace win
