// Key state and TranslateMessage. Printable characters come from the host
// as text (InjectText); TranslateMessage adds the characters that keys give
// on their own: Enter, Tab, Backspace, Escape, Ctrl+letter, and the
// WM_SYSCHAR of Alt+key that menus and dialogs use for mnemonics.
#include "platform/user/core_state.h"

namespace win {
namespace {

bool isDown(UINT vk) {
    return (user::Core().keyState[vk & 0xFF] & 0x80) != 0;
}

// The character of a key on a US keyboard, for Alt+key mnemonics.
int printableOf(UINT vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z')
        return shift ? static_cast<int>(vk) : static_cast<int>(vk + 32);
    if (vk >= '0' && vk <= '9')
        return static_cast<int>(vk);
    switch (vk) {
        case VK_SPACE:
            return ' ';
        case VK_OEM_PERIOD:
            return shift ? '>' : '.';
        case VK_OEM_COMMA:
            return shift ? '<' : ',';
        case VK_OEM_MINUS:
            return shift ? '_' : '-';
        case VK_OEM_PLUS:
            return shift ? '+' : '=';
        case VK_OEM_1:
            return shift ? ':' : ';';
        case VK_OEM_2:
            return shift ? '?' : '/';
        case VK_OEM_7:
            return shift ? '"' : '\'';
        default:
            return 0;
    }
}

int controlCharOf(UINT vk, bool ctrl) {
    switch (vk) {
        case VK_RETURN:
            return ctrl ? '\n' : '\r';
        case VK_TAB:
            return '\t';
        case VK_BACK:
            return '\b';
        case VK_ESCAPE:
            return 0x1B;
        default:
            break;
    }
    if (ctrl && vk >= 'A' && vk <= 'Z')
        return static_cast<int>(vk - 'A' + 1);
    return 0;
}

}  // namespace

short GetKeyState(int virtualKey) {
    BYTE state = user::Core().keyState[static_cast<std::size_t>(virtualKey) & 0xFF];
    return static_cast<short>(((state & 0x80) != 0 ? 0x8000 : 0) | (state & 0x01));
}

short GetAsyncKeyState(int virtualKey) {
    return static_cast<short>(GetKeyState(virtualKey) & 0x8000);
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr)
        return FALSE;
    bool ctrl = isDown(VK_CONTROL);
    bool shift = isDown(VK_SHIFT);
    auto vk = static_cast<UINT>(msg->wParam);
    if (msg->message == WM_KEYDOWN) {
        bool alt = isDown(VK_MENU);
        int ch = alt ? 0 : controlCharOf(vk, ctrl);
        if (ch != 0)
            PostMessage(msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam);
        return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN) {
        int ch = isDown(VK_MENU) ? printableOf(vk, shift) : 0;
        if (ch != 0)
            PostMessage(msg->hwnd, WM_SYSCHAR, static_cast<WPARAM>(ch), msg->lParam);
        return TRUE;
    }
    return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP ? TRUE : FALSE;
}

}  // namespace win
