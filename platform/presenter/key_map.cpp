/*
 * Translates an SDL key into a virtual key code. VirtualKeyFor asks the helpers in turn, first by
 * the key's symbol and, for characters outside ASCII, by its position on the keyboard. Zero means
 * "no match" throughout, which is why the helpers' results can be tested directly in the
 * conditions.
 */
#include "platform/presenter/key_map.h"

#include "platform/user/keys.h"

namespace win::presenter {

namespace {

struct KeyPair {
    SDL_Keycode sym;
    UINT vk;
};

// Several symbols may share a code: left and right Shift, Ctrl and Alt are merged, and the
// keypad's Enter counts as Return, so the receiver can't tell them apart by code.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

UINT NamedKey(SDL_Keycode sym) {
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.sym == sym) {
            return pair.vk;
        }
    }
    return 0;
}

UINT LetterOrDigit(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        // SDL names letter keys by their lower-case character, while virtual keys use the capital:
        // SDLK_c is 2 past SDLK_a and gives 'C'.
        return static_cast<UINT>('A' + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<UINT>('0' + (sym - SDLK_0));
    }
    return 0;
}

UINT FunctionOrKeypad(SDL_Keycode sym) {
    // Only F1 to F12 are covered; SDL numbers F13 and up in a separate run, so they end as 0.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return VK_F1 + static_cast<UINT>(sym - SDLK_F1);
    }
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
        return VK_NUMPAD1 + static_cast<UINT>(sym - SDLK_KP_1);
    }
    // SDL puts the keypad's 0 after its 9, so it can't join the range above.
    if (sym == SDLK_KP_0) {
        return VK_NUMPAD0;
    }
    return 0;
}

UINT LetterOrDigitAt(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<UINT>('A' + (scancode - SDL_SCANCODE_A));
    }
    // Scancodes run 1 to 9 and then 0, unlike the characters, hence the separate case for 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<UINT>('1' + (scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    return 0;
}

}  // namespace

// The symbol goes first so that a Latin layout's letters follow what is printed on the key, not
// where it sits.
UINT VirtualKeyFor(SDL_Keycode sym, SDL_Scancode scancode) {
    if (UINT vk = LetterOrDigit(sym)) {
        return vk;
    }
    if (UINT vk = NamedKey(sym)) {
        return vk;
    }
    if (UINT vk = FunctionOrKeypad(sym)) {
        return vk;
    }
    // Keys of non-Latin layouts carry their own character as sym.
    if ((sym & SDLK_SCANCODE_MASK) == 0 && sym > 0x7F) {
        // On a Russian layout the key at the US A position carries U+0444, which is above 0x7F,
        // and so yields 'A'; shortcuts such as Ctrl+A keep working there. Symbols with the mask
        // bit stand for keys without a character and are left out.
        return LetterOrDigitAt(scancode);
    }
    return 0;
}

}  // namespace win::presenter
