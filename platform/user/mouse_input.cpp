/*
 * Turns one raw mouse event into at most one queued mouse message. ConvertMouseInput records the
 * cursor and button state, sends the wheel to the focus window, and otherwise finds a target by
 * capture or hit test. A press may then activate the target's top-level window, and the target is
 * asked for its cursor before the message is queued. Several of these steps call window
 * procedures, which may destroy windows, so handles are looked up again after them.
 */
#include "platform/user/mouse_input.h"

#include <cstdlib>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/user/core_state.h"
#include "platform/user/input_routing.h"
#include "platform/user/user_state.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

LastPress& lastPress() {
    return UserSubsystem().lastPress;
}

// Reads the state that ConvertMouseInput has just updated, so a press carries its own button's
// flag and a release no longer does.
UINT mouseKeyFlags() {
    const auto& keys = Core().keyState;
    UINT flags = 0;
    if (keys[VK_LBUTTON] & 0x80)
        flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80)
        flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80)
        flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80)
        flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80)
        flags |= MK_CONTROL;
    return flags;
}

UINT buttonKey(host::MouseButton b) {
    switch (b) {
        case host::MouseButton::Left:
            return VK_LBUTTON;
        case host::MouseButton::Right:
            return VK_RBUTTON;
        case host::MouseButton::Middle:
            return VK_MBUTTON;
        default:
            // Zero means there is no button whose key state should change.
            return 0;
    }
}

// WM_LBUTTONDOWN and the rest, offset for the button.
UINT clientMessage(host::MouseButton b, bool press) {
    UINT base = b == host::MouseButton::Left    ? WM_LBUTTONDOWN
                : b == host::MouseButton::Right ? WM_RBUTTONDOWN
                                                : WM_MBUTTONDOWN;
    // The up message is one above the down message: 0x201 + 1 = 0x202 for the left button.
    return press ? base : base + 1;
}

// Also records the press, so it must be called exactly once for each press that may count. A press
// that does not complete a pair becomes the first of a possible new one.
bool isDoubleClick(HWND hwnd, UINT downMessage, DWORD time, POINT at) {
    LastPress& last = lastPress();
    // The subtraction is unsigned and stays right when the tick count wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    bool doubled = last.valid && last.hwnd == hwnd && last.message == downMessage &&
                   time - last.time <= Core().doubleClickTime &&
                   std::abs(at.x - last.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                   std::abs(at.y - last.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (doubled) {
        last.valid = false;  // a third press starts again
    } else {
        last = {hwnd, downMessage, time, at, true};
    }
    return doubled;
}

bool wantsDoubleClicks(const Window* w) {
    return w->windowClass != nullptr && (w->windowClass->info.style & CS_DBLCLKS) != 0;
}

// A null hwnd means nothing was hit; hit has a meaning only with a window.
struct Target {
    HWND hwnd = nullptr;
    LRESULT hit = HTNOWHERE;
};

// local is relative to the window's top-left corner, not to its client area.
RECT screenRectOf(const Window* w, const RECT& local) {
    POINT origin = WindowScreenOrigin(w);
    RECT r = local;
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// Searches w's children from the top of their z-order down, then w itself.
// A window that answers HTTRANSPARENT (a group box) lets the search go on
// to what lies beneath it. Disabled children let the press through to their
// parent.
Target hitWithin(HWND hwnd, POINT screen) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return {};
    // Children are searched only inside the client area, so a part of a child that sticks out of
    // it cannot be hit.
    RECT client = screenRectOf(w, w->client);
    if (!IsMinimized(w) && PtInRect(&client, screen)) {
        // Iterates over a copy because the recursion calls window procedures, which may change the
        // list of children.
        for (HWND h : std::vector<HWND>(w->children)) {
            Window* c = FindWindowRecord(h);
            // Comparing both bits at once passes only children that are visible and not disabled.
            if (c == nullptr || (c->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
                continue;
            RECT area = screenRectOf(c, {0, 0, Width(c->rect), Height(c->rect)});
            if (!PtInRect(&area, screen))
                continue;
            Target found = hitWithin(h, screen);
            if (found.hwnd != nullptr)
                return found;
        }
    }
    // The children's procedures have run by now and may have destroyed this window.
    if (FindWindowRecord(hwnd) == nullptr)
        return {};
    LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKEPOINTLPARAM(screen.x, screen.y));
    if (hit == HTTRANSPARENT)
        return {};
    return {hwnd, hit};
}

Target mouseTarget(POINT screen) {
    // Capture wins wherever the pointer is, without a hit test, so the client coordinates queued
    // later can be negative or beyond the window.
    if (HWND capture = GetCapture())
        return {capture, HTCLIENT};
    for (HWND h : std::vector<HWND>(Desktop()->children)) {
        Window* top = FindWindowRecord(h);
        if (top == nullptr || (top->style & WS_VISIBLE) == 0 || !PtInRect(&top->rect, screen))
            continue;
        Target found = hitWithin(h, screen);
        if (found.hwnd == nullptr)
            continue;
        // The window is kept as the target, so nothing behind it gets the event. HTERROR still
        // allows the pop-up activation and WM_SETCURSOR, but no mouse message.
        if (!IsEnabledChain(FindWindowRecord(found.hwnd)))
            found.hit = HTERROR;
        return found;
    }
    return {};
}

// A press activates the window's top-level window first; a press on a
// disabled owner activates its enabled pop-up (its modal dialog) instead.
// Returns false when the press is to be swallowed.
bool activateForPress(const Target& target, UINT message) {
    Window* w = FindWindowRecord(target.hwnd);
    Window* top = TopLevelOf(w);
    if (top == nullptr)
        return true;
    // The press is swallowed even when there is no enabled pop-up to activate.
    if (!IsEnabledChain(top)) {
        if (HWND popup = EnabledPopupOf(top->handle))
            ActivateWindow(popup, WA_CLICKACTIVE);
        return false;
    }
    // An active window is not asked again, so WM_MOUSEACTIVATE does not come with every click.
    if (Core().active == top->handle || (top->exStyle & WS_EX_NOACTIVATE) != 0)
        return true;
    LRESULT how = SendMessage(target.hwnd, WM_MOUSEACTIVATE, HandleToWParam(top->handle),
                              MAKELONG(static_cast<WORD>(target.hit), static_cast<WORD>(message)));
    // Neither answer activates; MA_NOACTIVATE still lets the press through.
    if (how == MA_NOACTIVATE || how == MA_NOACTIVATEANDEAT)
        return how == MA_NOACTIVATE;
    if (FindWindowRecord(top->handle) != nullptr && CanActivate(top)) {
        ActivateWindow(top->handle, WA_CLICKACTIVE);
    }
    return how != MA_ACTIVATEANDEAT;
}

}  // namespace

void ConvertMouseInput(const RawInput& in) {
    CoreState& core = Core();
    const host::MouseEvent& e = in.mouse;
    POINT screen{e.x, e.y};
    // Set before any procedure runs, because PostMessage stamps messages with this position.
    core.cursor = screen;
    bool press = e.action == host::MouseAction::Press;
    bool release = e.action == host::MouseAction::Release;
    if (UINT key = buttonKey(e.button); key != 0 && (press || release)) {
        if (press) {
            // Bit 0x80 means down and bit 0x01 flips on each press: 0x00 becomes 0x81, a release
            // leaves 0x01, and the next press gives 0x80. This happens even if the event is
            // dropped later, so the state stays right.
            core.keyState[key] = static_cast<BYTE>((core.keyState[key] ^ 0x01) | 0x80);
            core.altAlone = false;
        } else {
            core.keyState[key] = static_cast<BYTE>(core.keyState[key] & ~0x80);
        }
    }
    if (e.action == host::MouseAction::Wheel) {
        HWND to = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
        if (to == nullptr)
            return;
        // The signed delta travels as a 16-bit word: -120 becomes 0xFF88.
        auto delta = static_cast<WORD>(static_cast<std::int16_t>(e.wheelDelta));
        QueueInputMessage(to, WM_MOUSEWHEEL,
                          static_cast<WPARAM>(MAKELONG(static_cast<WORD>(mouseKeyFlags()), delta)),
                          MAKEPOINTLPARAM(screen.x, screen.y), in.time);
        return;
    }

    Target target = mouseTarget(screen);
    if (target.hwnd == nullptr) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));  // over the bare desktop
        return;
    }
    UINT clientMsg =
        e.action == host::MouseAction::Move ? WM_MOUSEMOVE : clientMessage(e.button, press);
    if (press && !activateForPress(target, clientMsg))
        return;
    // Activation may have destroyed the target.
    if (FindWindowRecord(target.hwnd) == nullptr)
        return;
    // During capture the cursor is left as the capturing window set it.
    if (GetCapture() == nullptr) {
        SendMessage(target.hwnd, WM_SETCURSOR, HandleToWParam(target.hwnd),
                    MAKELONG(static_cast<WORD>(target.hit), static_cast<WORD>(clientMsg)));
    }
    // Fetched only now, since the WM_SETCURSOR handler may have destroyed the window.
    Window* w = FindWindowRecord(target.hwnd);
    if (w == nullptr || target.hit == HTERROR || target.hit == HTNOWHERE)
        return;

    bool client = target.hit == HTCLIENT;
    UINT message = clientMsg;
    // The added 1000 keeps non-client presses apart, so one on the caption and one in the client
    // area never pair up. isDoubleClick stands first so that the press is recorded whatever the
    // class style; non-client double clicks do not need CS_DBLCLKS.
    if (press && isDoubleClick(target.hwnd, clientMsg + (client ? 0 : 1000), in.time, screen) &&
        (!client || wantsDoubleClicks(w))) {
        message = clientMsg + 2;  // WM_xBUTTONDBLCLK
    }
    if (client) {
        // With the client origin at (100, 50), a screen point of (110, 70) is sent as (10, 20).
        POINT origin = ClientScreenOrigin(w);
        QueueInputMessage(target.hwnd, message, mouseKeyFlags(),
                          MAKEPOINTLPARAM(screen.x - origin.x, screen.y - origin.y), in.time);
    } else {
        // WM_NC* messages sit WM_MOUSEMOVE - WM_NCMOUSEMOVE below the client ones.
        QueueInputMessage(target.hwnd, message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE),
                          static_cast<WPARAM>(target.hit), MAKEPOINTLPARAM(screen.x, screen.y),
                          in.time);
    }
}

}  // namespace win::user
