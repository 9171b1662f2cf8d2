// Pixel-level helpers shared by the drawing calls: colour conversion, the
// raster operations, and clipped fills in target coordinates.
#pragma once

#include <cstdint>

#include "platform/gdi/dc.h"
#include "platform/gdi/rect_math.h"

namespace win::gdi {

// COLORREF is 0x00BBGGRR, surface pixels are 0x00RRGGBB.
inline std::uint32_t ToPixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColorRef(std::uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// Binary raster operation: bit ((P << 1) | D) of (rop - 1) gives the result.
inline std::uint32_t ApplyRop2(int rop, std::uint32_t pen, std::uint32_t dst) {
    unsigned table = static_cast<unsigned>(rop - 1) & 0xF;
    std::uint32_t r = 0;
    if (table & 1)
        r |= ~pen & ~dst;
    if (table & 2)
        r |= ~pen & dst;
    if (table & 4)
        r |= pen & ~dst;
    if (table & 8)
        r |= pen & dst;
    return r & 0xFFFFFF;
}

// Ternary raster operation code (bits 16..23 of a ROP): bit
// ((P << 2) | (S << 1) | D) gives the result.
inline std::uint32_t ApplyRop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(code & (1u << i)))
            continue;
        std::uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        r |= term;
    }
    return r & 0xFFFFFF;
}

// The system colour behind a brush handle that is a colour index + 1, or -1.
int SysColorIndexOfBrush(HBRUSH brush);

// Fills a target-coordinate rectangle, clipped to the DC, with a raster
// operation of the binary kind (R2_COPYPEN fills plainly).
void FillTarget(DeviceContext& dc, RECT target, std::uint32_t pixel, int rop2);
void PlotTarget(DeviceContext& dc, int x, int y, std::uint32_t pixel, int rop2);

inline RECT ToTarget(const DeviceContext& dc, const RECT& logical) {
    return Offset(logical, dc.origin);
}

}  // namespace win::gdi
