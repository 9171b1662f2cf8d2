// Host cursors made from the layer's cursor images, magnified with the
// desktop. The busy cursor cycles through a few images many times a second,
// so each image is converted once and kept.
#pragma once

#include <SDL2/SDL_mouse.h>

#include <cstdint>
#include <unordered_map>

#include "platform/base/host.h"

namespace win::presenter {

class SdlCursors {
  public:
    SdlCursors() = default;
    SdlCursors(const SdlCursors&) = delete;
    SdlCursors& operator=(const SdlCursors&) = delete;
    ~SdlCursors();

    // nullptr hides the cursor, as SetCursor(NULL) does.
    void show(const host::CursorImage* image, int scale);
    // The magnification changed: cached cursors have the old size.
    void clear();

  private:
    SDL_Cursor* convert(const host::CursorImage& image, int scale);

    std::unordered_map<std::uint64_t, SDL_Cursor*> cache_;
    SDL_Cursor* current_ = nullptr;
    // Showing or hiding the host cursor talks to the display server: only
    // when that changes.
    bool hidden_ = false;
};

}  // namespace win::presenter
