/*
 * Turns cursor images into SDL cursors and sets the one to be seen. An image is hashed, looked up
 * in the cache and converted only on a miss. The cache owns the cursors, while current_ merely
 * points at one of them. The key leaves out the scale, so the cache must be cleared whenever the
 * magnification changes.
 */
#include "platform/presenter/sdl_cursors.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_surface.h>

#include <vector>

namespace win::presenter {

namespace {

// Cursors are never numerous; a program that makes new ones without end
// must not make the cache grow without end.
constexpr std::size_t kMaxCached = 64;

std::uint64_t Fingerprint(const host::CursorImage& image) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    // Size and hot spot count too, so the same picture with another hot spot gets a cursor of its
    // own.
    mix(static_cast<std::uint64_t>(image.width));
    mix(static_cast<std::uint64_t>(image.height));
    mix(static_cast<std::uint64_t>(image.hotX));
    mix(static_cast<std::uint64_t>(image.hotY));
    for (std::uint32_t pixel : image.argb) {
        mix(pixel);
    }
    return hash;
}

bool IsWellFormed(const host::CursorImage& image) {
    // convert indexes argb by width and height, so a 32 x 32 image must bring exactly 1024 pixels.
    return image.width > 0 && image.height > 0 &&
           image.argb.size() ==
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

SdlCursors::~SdlCursors() {
    clear();
}

void SdlCursors::clear() {
    // Only while SDL runs: the presenter clears before it shuts SDL down.
    if (current_ != nullptr) {
        SDL_SetCursor(SDL_GetDefaultCursor());
    }
    for (auto& [key, cursor] : cache_) {
        SDL_FreeCursor(cursor);
    }
    cache_.clear();
    // Without this, a new cursor allocated at the old address would look current and never be set.
    current_ = nullptr;
}

void SdlCursors::show(const host::CursorImage* image, int scale) {
    if (image == nullptr || !IsWellFormed(*image)) {
        if (!hidden_) {
            SDL_ShowCursor(SDL_DISABLE);
            hidden_ = true;
        }
        return;
    }
    const std::uint64_t key = Fingerprint(*image);
    auto found = cache_.find(key);
    if (found == cache_.end()) {
        if (cache_.size() >= kMaxCached) {
            clear();
        }
        SDL_Cursor* cursor = convert(*image, scale);
        if (cursor == nullptr) {
            // A failed conversion leaves the previous cursor and its visibility as they were.
            return;
        }
        found = cache_.emplace(key, cursor).first;
    }
    if (found->second != current_) {
        current_ = found->second;
        SDL_SetCursor(current_);
    }
    if (hidden_) {
        SDL_ShowCursor(SDL_ENABLE);
        hidden_ = false;
    }
}

SDL_Cursor* SdlCursors::convert(const host::CursorImage& image, int scale) {
    const int width = image.width * scale;
    const int height = image.height * scale;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each source pixel becomes a square: at scale 2, target column 5 reads source column
            // 2.
            pixels[static_cast<std::size_t>(y) * width + x] =
                image.argb[static_cast<std::size_t>(y / scale) * image.width + x / scale];
        }
    }
    // The surface borrows the memory of pixels, so it has to be freed before the vector goes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX * scale, image.hotY * scale);
    SDL_FreeSurface(surface);
    return cursor;
}

}  // namespace win::presenter
