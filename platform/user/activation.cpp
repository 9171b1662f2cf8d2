// Activation of top-level windows and the keyboard focus.
#include "platform/user/core_state.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// Builds the lParam of WM_ACTIVATE for self: the high word is 1 when self is minimised, the low
// word holds the low 16 bits of the other window's handle. A handle of 0x12345 arrives as 0x2345,
// so the receiver cannot rely on it being the full value.
LPARAM activateParam(HWND self, HWND other) {
    Window* w = FindWindowRecord(self);
    WORD minimized = IsMinimized(w) ? 1 : 0;
    auto otherWord = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(other) & 0xFFFF);
    return MAKELONG(otherWord, minimized);
}

// Takes a handle, not a record, so a window that has gone or a null previous window is passed
// over.
void repaintCaption(HWND h) {
    if (Window* w = FindWindowRecord(h))
        InvalidateFrame(w);
}

// An owned pop-up that comes up first in z-order (a tool strip beside its
// window) hands activation to its owner, as long as the owner can take it:
// closing an unrelated window must not leave the keyboard with the pop-up.
HWND ownerTakingActivation(Window* w) {
    // CanActivate accepts a null record, so a window whose owner is not found keeps the activation
    // for itself.
    Window* owner = FindWindowRecord(w->owner);
    return CanActivate(owner) ? owner->handle : w->handle;
}

}  // namespace

// The null test comes first so callers can pass the result of a lookup straight in. A window being
// destroyed may still have its record and its visible style, which is why destroying is tested as
// well.
bool CanActivate(const Window* w) {
    return w != nullptr && IsTopLevel(w) && (w->style & WS_VISIBLE) != 0 &&
           (w->style & WS_DISABLED) == 0 && (w->exStyle & WS_EX_NOACTIVATE) == 0 && !w->destroying;
}

// The desktop's children run from the topmost down, so with several candidates the one nearest the
// front is returned.
HWND EnabledPopupOf(HWND owner) {
    for (HWND h : Desktop()->children) {
        Window* w = FindWindowRecord(h);
        if (w != nullptr && w->owner == owner && CanActivate(w))
            return h;
    }
    return nullptr;
}

// Raises the window even when it is already active, then moves the activation in a fixed order:
// state, captions, WM_ACTIVATE to the old window, WM_ACTIVATE to the new one, focus. Each
// SendMessage runs program code that may activate or destroy windows, so the state is read again
// after each.
void ActivateWindow(HWND hwnd, UINT how) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || !IsTopLevel(w))
        return;
    RaiseWindow(w);
    CoreState& core = Core();
    HWND old = core.active;
    if (old == hwnd)
        return;
    // Set before any message goes out, so a window procedure that asks for the active window
    // already sees the new one, and a nested SetFocus on it does not activate it again.
    core.active = hwnd;
    repaintCaption(old);
    repaintCaption(hwnd);
    if (FindWindowRecord(old) != nullptr) {
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, activateParam(old, hwnd));
    }
    // The old window's procedure may have activated a third window or destroyed this one. Going on
    // would tell a window that it is active when it is not.
    if (core.active != hwnd || FindWindowRecord(hwnd) == nullptr)
        return;
    SendMessage(hwnd, WM_ACTIVATE, how, activateParam(hwnd, old));
    // A window that took no focus on activation leaves none in the old one.
    Window* focus = FindWindowRecord(core.focus);
    // The default WM_ACTIVATE handling moves the focus here; a procedure that handles the message
    // itself may not. Clearing the focus keeps keys from going to the window just deactivated. If
    // the activation has moved on again, the later call has dealt with the focus.
    if (core.active == hwnd && focus != nullptr && TopLevelOf(focus) != FindWindowRecord(hwnd)) {
        SetFocus(nullptr);
    }
}

// DefWindowProc gives no focus to a window activated while minimised, so it is supplied here after
// restoring. Focus already on a descendant is left where it is.
void FocusRestoredWindow(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr || IsMinimized(w) || Core().active != hwnd)
        return;
    Window* focus = FindWindowRecord(Core().focus);
    if (focus == nullptr || !IsDescendant(w, focus))
        SetFocus(hwnd);
}

// Picks the next active window when the active one goes away: first its owner, then the frontmost
// window that can be activated, or that window's owner. Does nothing when the leaving window was
// not active.
void ActivateSuccessorOf(HWND leaving) {
    CoreState& core = Core();
    if (core.active != leaving)
        return;
    Window* gone = FindWindowRecord(leaving);
    HWND next = nullptr;
    if (gone != nullptr) {
        Window* owner = FindWindowRecord(gone->owner);
        // A minimised owner is not preferred here; the z-order search below decides instead.
        if (CanActivate(owner) && !IsMinimized(owner))
            next = owner->handle;
    }
    for (HWND h : Desktop()->children) {
        if (next != nullptr)
            break;
        Window* w = FindWindowRecord(h);
        if (h != leaving && CanActivate(w))
            next = ownerTakingActivation(w);
    }
    if (next != nullptr) {
        // ActivateWindow also sends the leaving window its WA_INACTIVE, so the manual steps below
        // serve only the case without a successor.
        ActivateWindow(next, WA_ACTIVE);
        return;
    }
    core.active = nullptr;
    repaintCaption(leaving);
    if (gone != nullptr)
        SendMessage(leaving, WM_ACTIVATE, WA_INACTIVE, activateParam(leaving, 0));
    // Both records are looked up again because the WM_ACTIVATE handler may have moved the focus or
    // destroyed windows.
    if (FindWindowRecord(core.focus) != nullptr &&
        IsDescendant(FindWindowRecord(leaving), FindWindowRecord(core.focus))) {
        SetFocus(nullptr);
    }
}

}  // namespace win::user

namespace win {

// Moves the focus and returns the window that had it, or null when there was none, when its handle
// is stale, or when the request is refused. The new focus is stored before WM_KILLFOCUS is sent,
// so GetFocus in that handler already names the new window.
HWND SetFocus(HWND hwnd) {
    user::CoreState& core = user::Core();
    HWND old = user::FindWindowRecord(core.focus) != nullptr ? core.focus : nullptr;
    if (hwnd == nullptr) {
        core.focus = nullptr;
        if (old != nullptr)
            SendMessage(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w == user::Desktop())
        return nullptr;
    user::Window* top = user::TopLevelOf(w);
    // Focus in an inactive window activates its top-level window first. That sends WM_ACTIVATE,
    // whose default handling calls SetFocus on the top-level window itself; the nested call finds
    // it active already and so does not recurse further.
    if (top != nullptr && core.active != top->handle && user::CanActivate(top)) {
        user::ActivateWindow(top->handle, WA_ACTIVE);
        // Activation may have moved the focus. For a child control it often sits on the top-level
        // window by now, and that window is the one that must get WM_KILLFOCUS.
        old = user::FindWindowRecord(core.focus) != nullptr ? core.focus : nullptr;
    }
    if (old == hwnd)
        return old;
    core.focus = hwnd;
    if (old != nullptr)
        SendMessage(old, WM_KILLFOCUS, HandleToWParam(hwnd), 0);
    // The WM_KILLFOCUS handler may have set the focus elsewhere or destroyed the window; then
    // WM_SETFOCUS would be untrue.
    if (core.focus == hwnd && user::FindWindowRecord(hwnd) != nullptr) {
        SendMessage(hwnd, WM_SETFOCUS, HandleToWParam(old), 0);
    }
    return old;
}

// A stored handle can outlive its window, so it is checked against the window table and a stale
// one reads as null.
HWND GetFocus() {
    user::CoreState& core = user::Core();
    return user::FindWindowRecord(core.focus) != nullptr ? core.focus : nullptr;
}

// A child handle stands for its top-level window. The previous active window is returned even when
// the target cannot be activated, so the result does not show success.
HWND SetActiveWindow(HWND hwnd) {
    HWND old = GetActiveWindow();
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return nullptr;
    user::Window* top = user::TopLevelOf(w);
    if (user::CanActivate(top))
        user::ActivateWindow(top->handle, WA_ACTIVE);
    return old;
}

HWND GetActiveWindow() {
    user::CoreState& core = user::Core();
    return user::FindWindowRecord(core.active) != nullptr ? core.active : nullptr;
}

// An unknown handle leaves the present capture as it is; ReleaseCapture is the way to clear it.
HWND SetCapture(HWND hwnd) {
    user::CoreState& core = user::Core();
    HWND old = GetCapture();
    if (user::FindWindowRecord(hwnd) != nullptr)
        core.capture = hwnd;
    return old;
}

void ReleaseCapture() {
    user::Core().capture = nullptr;
}

HWND GetCapture() {
    user::CoreState& core = user::Core();
    return user::FindWindowRecord(core.capture) != nullptr ? core.capture : nullptr;
}

}  // namespace win
