// DestroyWindow: owned pop-ups go first; WM_DESTROY reaches the window
// before its children; the records are freed children first, each after
// its WM_NCDESTROY, so the window's own WM_NCDESTROY is the last message.
#include <vector>

#include "platform/user/class_table.h"
#include "platform/user/core_state.h"
#include "platform/user/device_contexts.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint_queue.h"
#include "platform/user/timers.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// Walks a copy because each DestroyWindow changes the desktop's list. One call may take several
// windows with it, so handles whose record has gone are skipped.
void destroyOwnedPopups(HWND owner) {
    for (HWND h : std::vector<HWND>(user::Desktop()->children)) {
        user::Window* w = user::FindWindowRecord(h);
        if (w != nullptr && w->owner == owner)
            DestroyWindow(h);
    }
}

// The whole subtree is marked before WM_DESTROY goes out, so a handler that calls DestroyWindow on
// any part of it gets FALSE at once and does not start a second teardown.
void markDestroying(user::Window* w) {
    w->destroying = true;
    for (HWND h : w->children) {
        if (user::Window* c = user::FindWindowRecord(h))
            markDestroying(c);
    }
}

void sendDestroy(HWND hwnd) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    for (HWND child : std::vector<HWND>(w->children))
        sendDestroy(child);
}

void releaseMenu(user::Window* w) {
    const MenuBarHooks& hooks = GetMenuBarHooks();
    // For a window that is not a child, the menu goes with it whether it came from the class or
    // from the caller.
    if (w->menu != nullptr && (w->style & WS_CHILD) == 0 && hooks.destroyMenu != nullptr) {
        hooks.destroyMenu(w->menu);
    }
    w->menu = nullptr;
}

void freeTree(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // Each child erases itself from this window's list as it is freed, hence the copy.
    for (HWND child : std::vector<HWND>(w->children))
        freeTree(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    // The handler may have run any code, so the record is looked up again before it is used.
    if ((w = user::FindWindowRecord(hwnd)) == nullptr)
        return;
    user::CoreState& core = user::Core();
    // No core field may go on naming the handle once its record is freed.
    if (core.focus == hwnd)
        core.focus = nullptr;
    if (core.capture == hwnd)
        core.capture = nullptr;
    if (core.active == hwnd)
        core.active = nullptr;
    if (core.pressedBoxWindow == hwnd)
        core.pressedBoxWindow = nullptr;
    if (core.trackedBarWindow == hwnd)
        core.trackedBarWindow = nullptr;
    user::KillTimersOf(hwnd);
    user::DiscardPostedFor(hwnd);
    user::ForgetWindowDCs(w);
    releaseMenu(w);
    if (user::Window* parent = user::FindWindowRecord(w->parent)) {
        std::erase(parent->children, hwnd);
    }
    if (w->windowClass != nullptr)
        --w->windowClass->windowCount;
    // Comes last, because the steps above still read the record through w.
    user::FreeWindow(hwnd);
}

}  // namespace

// FALSE means there was nothing to start: no such window, the desktop, or one already being
// destroyed. If a handler finishes the job along the way, the result is still TRUE.
BOOL DestroyWindow(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w == user::Desktop() || w->destroying)
        return FALSE;
    bool topLevel = user::IsTopLevel(w);
    if (topLevel)
        destroyOwnedPopups(hwnd);
    // Destroying the pop-ups runs window procedures, which may have destroyed this window too. The
    // same check follows the hiding step.
    if ((w = user::FindWindowRecord(hwnd)) == nullptr || w->destroying)
        return TRUE;

    if ((w->style & WS_VISIBLE) != 0) {
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if ((w = user::FindWindowRecord(hwnd)) == nullptr)
            return TRUE;
        user::SetVisible(hwnd, false);
    } else if (topLevel) {
        user::ActivateSuccessorOf(hwnd);
    }
    if ((w = user::FindWindowRecord(hwnd)) == nullptr || w->destroying)
        return TRUE;
    markDestroying(w);
    // Focus and capture leave the subtree while its records still exist, before the first
    // WM_DESTROY.
    user::Window* focus = user::FindWindowRecord(user::Core().focus);
    if (focus != nullptr && user::IsDescendant(w, focus))
        SetFocus(nullptr);
    if (user::IsDescendant(w, user::FindWindowRecord(user::Core().capture)))
        ReleaseCapture();

    sendDestroy(hwnd);
    // topLevel was worked out at the start, so it needs no record here; the lookup only guards the
    // pointer handed to RemoveTopLevel.
    if ((w = user::FindWindowRecord(hwnd)) != nullptr && topLevel)
        user::RemoveTopLevel(w);
    freeTree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    return w != nullptr ? TRUE : FALSE;
}

}  // namespace win
