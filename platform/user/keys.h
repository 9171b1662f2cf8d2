// Virtual-key codes, with the values of the original platform. Letters and
// digits are their upper-case ASCII codes ('A' to 'Z', '0' to '9').
#pragma once

#include "platform/base/types.h"

namespace win {

// Mouse buttons share one number space with the keys. GetKeyState masks a code with 0xFF to index
// the 256-byte key state, so a code above 0xFF would alias another: 0x101 reads the entry of 0x01.
inline constexpr UINT VK_LBUTTON = 0x01;
inline constexpr UINT VK_RBUTTON = 0x02;
inline constexpr UINT VK_CANCEL = 0x03;
inline constexpr UINT VK_MBUTTON = 0x04;
// Backspace, Tab, Enter and Escape have the values of their ASCII control characters, yet
// TranslateMessage still maps them by case, since Ctrl+Enter gives '\n' (0x0A) instead of '\r'
// (0x0D).
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_CLEAR = 0x0C;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
// Held with a letter, it makes TranslateMessage post the letter's place in the alphabet: Ctrl+C
// gives 'C' - 'A' + 1 = 3.
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;  // Alt
inline constexpr UINT VK_PAUSE = 0x13;
// For lock keys the low bit of GetKeyState, the toggle, matters; GetAsyncKeyState masks that bit
// away.
inline constexpr UINT VK_CAPITAL = 0x14;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;  // Page Up
inline constexpr UINT VK_NEXT = 0x22;   // Page Down
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_SELECT = 0x29;
inline constexpr UINT VK_PRINT = 0x2A;
inline constexpr UINT VK_EXECUTE = 0x2B;
inline constexpr UINT VK_SNAPSHOT = 0x2C;
inline constexpr UINT VK_INSERT = 0x2D;
// Codes are not characters: 0x2E is '.' in ASCII, while the period key is VK_OEM_PERIOD.
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_HELP = 0x2F;
inline constexpr UINT VK_NUMPAD0 = 0x60;
// Equals ASCII 'a', so a letter key must be given in upper case: 'a' would mean this key.
inline constexpr UINT VK_NUMPAD1 = 0x61;
inline constexpr UINT VK_NUMPAD2 = 0x62;
inline constexpr UINT VK_NUMPAD3 = 0x63;
inline constexpr UINT VK_NUMPAD4 = 0x64;
inline constexpr UINT VK_NUMPAD5 = 0x65;
inline constexpr UINT VK_NUMPAD6 = 0x66;
inline constexpr UINT VK_NUMPAD7 = 0x67;
inline constexpr UINT VK_NUMPAD8 = 0x68;
inline constexpr UINT VK_NUMPAD9 = 0x69;
inline constexpr UINT VK_MULTIPLY = 0x6A;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SEPARATOR = 0x6C;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DECIMAL = 0x6E;
inline constexpr UINT VK_DIVIDE = 0x6F;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F2 = 0x71;
inline constexpr UINT VK_F3 = 0x72;
inline constexpr UINT VK_F4 = 0x73;
inline constexpr UINT VK_F5 = 0x74;
inline constexpr UINT VK_F6 = 0x75;
inline constexpr UINT VK_F7 = 0x76;
inline constexpr UINT VK_F8 = 0x77;
inline constexpr UINT VK_F9 = 0x78;
// Arrives as WM_SYSKEYDOWN even without Alt; TranslateMessage then posts no WM_SYSCHAR, as VK_MENU
// is not down.
inline constexpr UINT VK_F10 = 0x79;
inline constexpr UINT VK_F11 = 0x7A;
inline constexpr UINT VK_F12 = 0x7B;
inline constexpr UINT VK_NUMLOCK = 0x90;
inline constexpr UINT VK_SCROLL = 0x91;
// The keys of the main block that give punctuation, as a US keyboard has them.
inline constexpr UINT VK_OEM_1 = 0xBA;  // ;:
// Named after its shifted character: printableOf gives '=' without Shift and '+' with it.
inline constexpr UINT VK_OEM_PLUS = 0xBB;
inline constexpr UINT VK_OEM_COMMA = 0xBC;
inline constexpr UINT VK_OEM_MINUS = 0xBD;
inline constexpr UINT VK_OEM_PERIOD = 0xBE;
inline constexpr UINT VK_OEM_2 = 0xBF;  // /?
inline constexpr UINT VK_OEM_3 = 0xC0;  // `~
inline constexpr UINT VK_OEM_4 = 0xDB;  // [{
inline constexpr UINT VK_OEM_5 = 0xDC;  // backslash |
inline constexpr UINT VK_OEM_6 = 0xDD;  // ]}
inline constexpr UINT VK_OEM_7 = 0xDE;  // '"

}  // namespace win
