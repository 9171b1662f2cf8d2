// SDL key codes to the layer's virtual-key codes.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include "platform/base/types.h"

namespace win::presenter {

// 0 for a key the layer has no code for. Letters and digits follow the
// keyboard layout (sym); keys whose symbol is not Latin fall back to their
// position (scancode), so Ctrl+B works on any layout.
UINT VirtualKeyFor(SDL_Keycode sym, SDL_Scancode scancode);

}  // namespace win::presenter
