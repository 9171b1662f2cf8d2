/*
 * Checks pairs of SDL key symbol and scancode against the virtual key that VirtualKeyFor must
 * return. The symbol is tried first and the key's position only helps out: SDLK_a on Q's scancode
 * gives 'A', while a Cyrillic symbol, which has no virtual key of its own, takes the letter of its
 * scancode.
 */
#include "platform/presenter/key_map.h"

#include <gtest/gtest.h>

#include "platform/user/keys.h"

namespace win::presenter {
namespace {

// A vk of 0 means the key has no virtual key, as for volume up.
struct KeyCase {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    UINT vk;
};

class KeyMapTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, GivesTheVirtualKey) {
    EXPECT_EQ(VirtualKeyFor(GetParam().sym, GetParam().scancode), GetParam().vk);
}

// Left and right modifiers fold into one code, so left Shift gives VK_SHIFT and right Ctrl gives
// VK_CONTROL. Keypad Enter likewise shares VK_RETURN, but keypad digits stay apart from the top
// row: SDLK_KP_5 gives VK_NUMPAD5, not '5'.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    testing::Values(
        KeyCase{SDLK_a, SDL_SCANCODE_A, 'A'}, KeyCase{SDLK_z, SDL_SCANCODE_Z, 'Z'},
        // AZERTY: the key at Q's place types 'a' and is VK 'A'.
        KeyCase{SDLK_a, SDL_SCANCODE_Q, 'A'}, KeyCase{SDLK_0, SDL_SCANCODE_0, '0'},
        KeyCase{SDLK_9, SDL_SCANCODE_9, '9'}, KeyCase{SDLK_F1, SDL_SCANCODE_F1, VK_F1},
        KeyCase{SDLK_F12, SDL_SCANCODE_F12, VK_F12}, KeyCase{SDLK_UP, SDL_SCANCODE_UP, VK_UP},
        KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
        KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
        KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
        KeyCase{SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME}, KeyCase{SDLK_END, SDL_SCANCODE_END, VK_END},
        KeyCase{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR},
        KeyCase{SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, VK_NEXT},
        KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
        KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
        KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
        KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
        KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
        KeyCase{SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
        KeyCase{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
        KeyCase{SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
        KeyCase{SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        KeyCase{SDLK_PERIOD, SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
        KeyCase{SDLK_KP_5, SDL_SCANCODE_KP_5, VK_NUMPAD5},
        KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0},
        // A Cyrillic layout: the key at B's place still gives 'B'.
        KeyCase{0x0438, SDL_SCANCODE_B, 'B'}, KeyCase{SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0}));

}  // namespace
}  // namespace win::presenter
