// An off-screen surface with a device context on it, for painter tests.
#pragma once

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"

namespace win::test {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;

struct Canvas {
    Surface surface;
    HDC dc;

    Canvas(int width, int height, std::uint32_t fill = kWhite, POINT origin = {0, 0})
        : surface(width, height, fill),
          dc(gdi::CreateSurfaceDC(&surface, origin, RECT{0, 0, width, height})) {}
    Canvas(int width, int height, std::uint32_t fill, POINT origin, RECT clip)
        : surface(width, height, fill), dc(gdi::CreateSurfaceDC(&surface, origin, clip)) {}
    ~Canvas() { gdi::DestroySurfaceDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::uint32_t at(int x, int y) const { return surface.at(x, y); }

    // Pixels that differ from fill inside [left, right) x [top, bottom).
    int countNot(std::uint32_t fill, RECT r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x)
                n += surface.at(x, y) != fill;
        }
        return n;
    }
    int countNot(std::uint32_t fill) const {
        return countNot(fill, RECT{0, 0, surface.width, surface.height});
    }
    // The smallest rectangle holding every pixel that differs from fill.
    RECT inkBounds(std::uint32_t fill) const {
        RECT b{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                if (surface.at(x, y) == fill)
                    continue;
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
        }
        return b;
    }
};

// Surface pixels are 0x00RRGGBB; COLORREFs are 0x00BBGGRR.
inline std::uint32_t Pixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace win::test
