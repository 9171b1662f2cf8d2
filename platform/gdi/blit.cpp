// PatBlt, BitBlt and StretchBlt through one raster-operation loop.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/raster.h"

namespace win {
namespace {

using gdi::DeviceContext;
using gdi::FindDC;

unsigned CodeOf(DWORD rop) {
    return (rop >> 16) & 0xFF;
}

// Whether the operation reads the source (S) or the pattern (P).
bool UsesSource(unsigned code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}
bool UsesPattern(unsigned code) {
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

std::uint32_t PatternPixel(const DeviceContext& dc) {
    const gdi::GdiObject& brush = gdi::BrushOf(dc);
    return gdi::ToPixel(brush.brush.lbColor);
}

struct Mapping {
    int destX, destY, destW, destH;  // target coordinates, positive extents
    int srcX, srcY, srcW, srcH;      // source target coordinates, signed extents mirror
};

// Writes every destination pixel inside the clip; the source pixel of a
// destination pixel is the nearest one under the scaling.
void Blit(DeviceContext& dest, const Mapping& m, const Surface* source, DWORD rop) {
    unsigned code = CodeOf(rop);
    RECT area = gdi::Intersect(RECT{m.destX, m.destY, m.destX + m.destW, m.destY + m.destH},
                               gdi::EffectiveClip(dest));
    if (gdi::IsEmpty(area))
        return;
    bool readsSource = UsesSource(code);
    if (readsSource && (!source || source->width == 0 || source->height == 0))
        return;
    // A blit within one surface reads from a copy, so overlapping moves work.
    Surface copy;
    if (readsSource && source == dest.target) {
        copy = *source;
        source = &copy;
    }
    std::uint32_t pattern = UsesPattern(code) ? PatternPixel(dest) : 0;
    Surface& target = *dest.target;
    std::vector<int> columns(static_cast<std::size_t>(area.right - area.left), -1);
    if (readsSource) {
        for (int x = area.left; x < area.right; ++x) {
            long long offset = static_cast<long long>(x - m.destX) * std::abs(m.srcW) / m.destW;
            int sx = m.srcW >= 0 ? m.srcX + static_cast<int>(offset)
                                 : m.srcX - 1 - static_cast<int>(offset);
            columns[static_cast<std::size_t>(x - area.left)] =
                sx >= 0 && sx < source->width ? sx : -1;
        }
    }
    for (int y = area.top; y < area.bottom; ++y) {
        int sy = 0;
        if (readsSource) {
            long long offset = static_cast<long long>(y - m.destY) * std::abs(m.srcH) / m.destH;
            sy = m.srcH >= 0 ? m.srcY + static_cast<int>(offset)
                             : m.srcY - 1 - static_cast<int>(offset);
            if (sy < 0 || sy >= source->height)
                continue;
        }
        std::uint32_t* row = &target.at(area.left, y);
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t s = 0;
            if (readsSource) {
                int sx = columns[static_cast<std::size_t>(x - area.left)];
                if (sx < 0)
                    continue;
                s = source->at(sx, sy) & 0xFFFFFF;
            }
            std::uint32_t& d = row[x - area.left];
            d = code == 0xCC ? s : gdi::ApplyRop3(code, pattern, s, d & 0xFFFFFF);
        }
    }
}

// Turns logical extents into a mapping. A negative destination extent
// mirrors the source and runs back from the pixel at x (or y), which it
// includes; a pattern fill with one covers the same pixels.
bool MakeMapping(const DeviceContext& dest, int x, int y, int w, int h, const DeviceContext* source,
                 int sx, int sy, int sw, int sh, Mapping* m) {
    if (w == 0 || h == 0)
        return false;
    if (w < 0) {
        x += w + 1;
        w = -w;
        sx += sw;
        sw = -sw;
    }
    if (h < 0) {
        y += h + 1;
        h = -h;
        sy += sh;
        sh = -sh;
    }
    POINT so = source ? source->origin : POINT{};
    *m = {x + dest.origin.x, y + dest.origin.y, w, h, sx + so.x, sy + so.y, sw, sh};
    return sw != 0 && sh != 0;
}

BOOL StretchRop(HDC destHandle, int x, int y, int w, int h, HDC sourceHandle, int sx, int sy,
                int sw, int sh, DWORD rop) {
    DeviceContext* dest = FindDC(destHandle);
    if (!dest)
        return FALSE;
    DeviceContext* source = nullptr;
    if (UsesSource(CodeOf(rop))) {
        source = FindDC(sourceHandle);
        if (!source)
            return FALSE;
    }
    Mapping m;
    if (!MakeMapping(*dest, x, y, w, h, source, sx, sy, sw, sh, &m))
        return TRUE;
    Blit(*dest, m, source ? source->target : nullptr, rop);
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    if (UsesSource(CodeOf(rop)))
        return FALSE;
    return StretchRop(dc, x, y, width, height, nullptr, 0, 0, 1, 1, rop);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    return StretchRop(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
    return StretchRop(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                      sourceHeight, rop);
}

}  // namespace win
