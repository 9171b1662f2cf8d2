/*
 * Converts raw key and text input into messages for the focus window, updating the shared key
 * state on the way. The state is updated before a target is sought, so it stays correct even when
 * no window can take the key. Text arrives separately from keys and can be suppressed for one key
 * press through keyWithoutText.
 */
#include "platform/user/key_input.h"

#include "platform/user/core_state.h"
#include "platform/user/input_routing.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// The key code itself goes into bits 16 to 23. A first press of 0x41 gives 0x00410001, and its
// release 0xC0410001.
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

}  // namespace

void ConvertKeyInput(const RawInput& in) {
    CoreState& core = Core();
    UINT vk = in.key & 0xFF;
    bool wasDown = (core.keyState[vk] & 0x80) != 0;
    // Suppression ends with the next press of any key or the release of the named one.
    if (in.down || vk == core.keyWithoutText)
        core.keyWithoutText = 0;
    if (in.down) {
        // Bit 0x80 means held and 0x01 is the toggle, flipped only by a fresh press. From 0x00 a
        // press gives 0x81, release 0x01, the next press 0x80; repeats change nothing.
        core.keyState[vk] =
            static_cast<BYTE>(wasDown ? core.keyState[vk] : ((core.keyState[vk] ^ 0x01) | 0x80));
        // Alt counts as tapped alone only if no other key goes down before its release; its own
        // repeats do not spoil this.
        core.altAlone = vk == VK_MENU ? (!wasDown || core.altAlone) : false;
    } else {
        core.keyState[vk] = static_cast<BYTE>(core.keyState[vk] & ~0x80);
        if (vk == VK_MENU) {
            core.altTapPending = core.altAlone;
            core.altAlone = false;
        }
    }
    // Alt's own release has already cleared its state bit, so it is added back here.
    bool alt = (core.keyState[VK_MENU] & 0x80) != 0 || (vk == VK_MENU && !in.down);
    bool ctrl = (core.keyState[VK_CONTROL] & 0x80) != 0;
    HWND to = GetFocus();
    bool noFocus = to == nullptr;
    if (noFocus)
        to = GetActiveWindow();
    if (to == nullptr || !IsEnabledChain(FindWindowRecord(to)))
        return;
    // Ctrl with Alt yields ordinary key messages, except for F10, Alt itself or when nothing has
    // the focus.
    bool sys = noFocus || vk == VK_F10 || vk == VK_MENU || (alt && !ctrl);
    UINT message =
        sys ? (in.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (in.down ? WM_KEYDOWN : WM_KEYUP);
    QueueInputMessage(to, message, vk, keyParam(vk, in.down, wasDown, alt), in.time);
}

void ConvertTextInput(const RawInput& in) {
    if (Core().keyWithoutText != 0)
        return;
    HWND to = GetFocus();
    if (to == nullptr || !IsEnabledChain(FindWindowRecord(to)))
        return;
    // Each byte becomes its own WM_CHAR, so a two-byte UTF-8 character sends two messages. The
    // unsigned type keeps bytes from 0x80 up positive.
    for (unsigned char byte : in.text)
        QueueInputMessage(to, WM_CHAR, byte, 1, in.time);
}
}  // namespace win::user

namespace win {

void DropTextOfKeyPress(UINT virtualKey) {
    user::Core().keyWithoutText = virtualKey & 0xFF;
}

}  // namespace win
