#include "platform/user/input_routing.h"

#include <cstdlib>
#include <deque>

#include "platform/resources/resources.h"
#include "platform/user/class_table.h"
#include "platform/user/core_state.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

struct InputQueues {
    std::deque<RawInput> raw;
    std::deque<MSG> messages;  // converted, waiting to be retrieved
};

InputQueues& queues() {
    static InputQueues q;
    return q;
}

struct LastPress {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT at;
    bool valid = false;
};

LastPress& lastPress() {
    static LastPress press;
    return press;
}

void push(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = time;
    msg.pt = Core().cursor;
    queues().messages.push_back(msg);
}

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
            return 0;
    }
}

// WM_LBUTTONDOWN and the rest, offset for the button.
UINT clientMessage(host::MouseButton b, bool press) {
    UINT base = b == host::MouseButton::Left    ? WM_LBUTTONDOWN
                : b == host::MouseButton::Right ? WM_RBUTTONDOWN
                                                : WM_MBUTTONDOWN;
    return press ? base : base + 1;
}

bool isDoubleClick(HWND hwnd, UINT downMessage, DWORD time, POINT at) {
    LastPress& last = lastPress();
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

struct Target {
    HWND hwnd = nullptr;
    LRESULT hit = HTNOWHERE;
};

Target mouseTarget(POINT screen) {
    if (HWND capture = GetCapture())
        return {capture, HTCLIENT};
    HWND hwnd = WindowFromPoint(screen);
    while (hwnd != nullptr) {
        LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKEPOINTLPARAM(screen.x, screen.y));
        if (hit != HTTRANSPARENT) {
            Window* w = FindWindowRecord(hwnd);
            if (w != nullptr && !IsEnabledChain(w))
                hit = HTERROR;
            return {hwnd, hit};
        }
        Window* w = FindWindowRecord(hwnd);
        hwnd = w != nullptr && (w->style & WS_CHILD) != 0 ? w->parent : nullptr;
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
    if (!IsEnabledChain(top)) {
        if (HWND popup = EnabledPopupOf(top->handle))
            ActivateWindow(popup, WA_CLICKACTIVE);
        return false;
    }
    if (Core().active == top->handle || (top->exStyle & WS_EX_NOACTIVATE) != 0)
        return true;
    LRESULT how = SendMessage(target.hwnd, WM_MOUSEACTIVATE, HandleToWParam(top->handle),
                              MAKELONG(static_cast<WORD>(target.hit), static_cast<WORD>(message)));
    if (how == MA_NOACTIVATE || how == MA_NOACTIVATEANDEAT)
        return how == MA_NOACTIVATE;
    if (FindWindowRecord(top->handle) != nullptr && CanActivate(top)) {
        ActivateWindow(top->handle, WA_CLICKACTIVE);
    }
    return how != MA_ACTIVATEANDEAT;
}

void convertMouse(const RawInput& in) {
    CoreState& core = Core();
    const host::MouseEvent& e = in.mouse;
    POINT screen{e.x, e.y};
    core.cursor = screen;
    bool press = e.action == host::MouseAction::Press;
    bool release = e.action == host::MouseAction::Release;
    if (UINT key = buttonKey(e.button); key != 0 && (press || release)) {
        if (press) {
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
        auto delta = static_cast<WORD>(static_cast<std::int16_t>(e.wheelDelta));
        push(to, WM_MOUSEWHEEL,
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
    if (FindWindowRecord(target.hwnd) == nullptr)
        return;
    if (GetCapture() == nullptr) {
        SendMessage(target.hwnd, WM_SETCURSOR, HandleToWParam(target.hwnd),
                    MAKELONG(static_cast<WORD>(target.hit), static_cast<WORD>(clientMsg)));
    }
    Window* w = FindWindowRecord(target.hwnd);
    if (w == nullptr || target.hit == HTERROR || target.hit == HTNOWHERE)
        return;

    bool client = target.hit == HTCLIENT;
    UINT message = clientMsg;
    if (press && isDoubleClick(target.hwnd, clientMsg + (client ? 0 : 1000), in.time, screen) &&
        (!client || wantsDoubleClicks(w))) {
        message = clientMsg + 2;  // WM_xBUTTONDBLCLK
    }
    if (client) {
        POINT origin = ClientScreenOrigin(w);
        push(target.hwnd, message, mouseKeyFlags(),
             MAKEPOINTLPARAM(screen.x - origin.x, screen.y - origin.y), in.time);
    } else {
        // WM_NC* messages sit WM_MOUSEMOVE - WM_NCMOUSEMOVE below the client ones.
        push(target.hwnd, message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE),
             static_cast<WPARAM>(target.hit), MAKEPOINTLPARAM(screen.x, screen.y), in.time);
    }
}

LPARAM keyParam(UINT vk, bool down, bool wasDown, bool alt) {
    DWORD bits = 1u | ((vk & 0xFFu) << 16);
    if (alt)
        bits |= 1u << 29;
    if (wasDown)
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    return static_cast<LPARAM>(bits);
}

void convertKey(const RawInput& in) {
    CoreState& core = Core();
    UINT vk = in.key & 0xFF;
    bool wasDown = (core.keyState[vk] & 0x80) != 0;
    if (in.down) {
        core.keyState[vk] =
            static_cast<BYTE>(wasDown ? core.keyState[vk] : ((core.keyState[vk] ^ 0x01) | 0x80));
        core.altAlone = vk == VK_MENU ? (!wasDown || core.altAlone) : false;
    } else {
        core.keyState[vk] = static_cast<BYTE>(core.keyState[vk] & ~0x80);
        if (vk == VK_MENU) {
            core.altTapPending = core.altAlone;
            core.altAlone = false;
        }
    }
    bool alt = (core.keyState[VK_MENU] & 0x80) != 0 || (vk == VK_MENU && !in.down);
    bool ctrl = (core.keyState[VK_CONTROL] & 0x80) != 0;
    HWND to = GetFocus();
    bool noFocus = to == nullptr;
    if (noFocus)
        to = GetActiveWindow();
    if (to == nullptr || !IsEnabledChain(FindWindowRecord(to)))
        return;
    bool sys = noFocus || vk == VK_F10 || vk == VK_MENU || (alt && !ctrl);
    UINT message =
        sys ? (in.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (in.down ? WM_KEYDOWN : WM_KEYUP);
    push(to, message, vk, keyParam(vk, in.down, wasDown, alt), in.time);
}

void convertText(const RawInput& in) {
    HWND to = GetFocus();
    if (to == nullptr || !IsEnabledChain(FindWindowRecord(to)))
        return;
    for (unsigned char byte : in.text)
        push(to, WM_CHAR, byte, 1, in.time);
}

// Moves that queued up while the program was busy collapse into the last.
bool supersededMove(const std::deque<RawInput>& raw) {
    return raw.size() >= 2 && raw[0].kind == RawInput::Kind::Mouse &&
           raw[0].mouse.action == host::MouseAction::Move && raw[1].kind == RawInput::Kind::Mouse &&
           raw[1].mouse.action == host::MouseAction::Move;
}

bool convertNext() {
    auto& raw = queues().raw;
    while (supersededMove(raw))
        raw.pop_front();
    if (raw.empty())
        return false;
    RawInput in = std::move(raw.front());
    raw.pop_front();
    switch (in.kind) {
        case RawInput::Kind::Mouse:
            convertMouse(in);
            break;
        case RawInput::Kind::Key:
            convertKey(in);
            break;
        case RawInput::Kind::Text:
            convertText(in);
            break;
    }
    return true;
}

}  // namespace

void QueueRawInput(RawInput input) {
    input.time = GetTickCount();
    queues().raw.push_back(std::move(input));
}

bool HasPendingInput() {
    return !queues().raw.empty() || !queues().messages.empty();
}

bool TakeInputMessage(MSG* msg, const MessageFilter& filter, bool remove) {
    auto& messages = queues().messages;
    for (;;) {
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if (FindWindowRecord(it->hwnd) == nullptr)
                continue;
            if (!filter.matches(*it))
                continue;
            *msg = *it;
            if (remove)
                messages.erase(it);
            return true;
        }
        std::erase_if(messages, [](const MSG& m) { return FindWindowRecord(m.hwnd) == nullptr; });
        if (!convertNext())
            return false;
    }
}

}  // namespace win::user
