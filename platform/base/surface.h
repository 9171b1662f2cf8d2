// A block of 32-bit pixels (0x00RRGGBB): a top-level window's backing store,
// a memory bitmap, or the composed screen.
#pragma once

#include <cstdint>
#include <vector>

namespace win {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row-major, width * height

    Surface() = default;
    Surface(int w, int h, std::uint32_t fill = 0) { resize(w, h, fill); }

    void resize(int w, int h, std::uint32_t fill = 0) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    }
    std::uint32_t& at(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    }
};

}  // namespace win
