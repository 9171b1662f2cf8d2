// Rectangles, frames, lines and single pixels.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/raster.h"

namespace win {
namespace {

using gdi::DeviceContext;
using gdi::FindDC;

// The colour a brush paints, or false for a hollow or unknown brush.
bool BrushPixel(HBRUSH brush, std::uint32_t* pixel) {
    // The colour index test comes first, so a small handle value is never looked up as an object.
    int sys = gdi::SysColorIndexOfBrush(brush);
    if (sys >= 0) {
        *pixel = gdi::ToPixel(GetSysColor(sys));
        return true;
    }
    gdi::GdiObject* o = gdi::FindObject(brush);
    if (!o || o->kind != gdi::ObjectKind::Brush || o->brush.lbStyle == BS_NULL)
        return false;
    *pixel = gdi::ToPixel(o->brush.lbColor);
    return true;
}

// On/off run lengths of the styled pens (one-pixel pens only, as on the original).
struct DashPattern {
    // Runs alternate on and off, starting with on; only the first count entries are used.
    int runs[6];
    int count;
};

const DashPattern* PatternOf(UINT style) {
    static const DashPattern kDash{{18, 6}, 2};
    static const DashPattern kDot{{3, 3}, 2};
    static const DashPattern kDashDot{{9, 6, 3, 6}, 4};
    static const DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style) {
        case PS_DASH:
            return &kDash;
        case PS_DOT:
            return &kDot;
        case PS_DASHDOT:
            return &kDashDot;
        case PS_DASHDOTDOT:
            return &kDashDotDot;
        default:
            return nullptr;
    }
}

bool InDash(const DashPattern& p, int step) {
    int period = 0;
    for (int i = 0; i < p.count; ++i)
        period += p.runs[i];
    // For PS_DASH the period is 24. Step 20 is past the first run of 18, which leaves 2, inside
    // the off run of 6, so the pixel is off.
    int at = step % period;
    for (int i = 0; i < p.count; ++i) {
        if (at < p.runs[i])
            return (i % 2) == 0;
        at -= p.runs[i];
    }
    return true;
}

// A line in target coordinates from (x0, y0) up to, not including, (x1, y1).
void DrawLine(DeviceContext& dc, int x0, int y0, int x1, int y1) {
    const LOGPEN& pen = gdi::PenOf(dc).pen;
    if (pen.lopnStyle == PS_NULL)
        return;
    std::uint32_t color = gdi::ToPixel(pen.lopnColor);
    std::uint32_t background = gdi::ToPixel(dc.bkColor);
    int width = std::max(1, pen.lopnWidth.x);
    // Only one-pixel pens get a pattern; a wider pen of a dashed style draws solid. The gap branch
    // below can therefore plot a single background pixel.
    const DashPattern* dash = width == 1 ? PatternOf(pen.lopnStyle) : nullptr;
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Bresenham with dy kept negative, so one error term serves every direction. From (0,0) to
    // (4,2), dx is 4, dy is -2 and err starts at 2; the pixels drawn are (0,0), (1,1), (2,1) and
    // (3,2).
    int err = dx + dy;
    int x = x0, y = y0;
    // Equal end points draw nothing, and the end pixel is left out so that a following line can
    // start on it.
    for (int step = 0; x != x1 || y != y1; ++step) {
        if (!dash || InDash(*dash, step)) {
            if (width == 1) {
                gdi::PlotTarget(dc, x, y, color, dc.rop2);
            } else {
                // A square centred on the path: width 3 covers x - 1 to x + 1, and width 2 covers
                // x - 1 and x.
                int half = width / 2;
                gdi::FillTarget(dc, RECT{x - half, y - half, x - half + width, y - half + width},
                                color, dc.rop2);
            }
        } else if (dc.bkMode == OPAQUE) {
            gdi::PlotTarget(dc, x, y, background, dc.rop2);
        }
        // Taken once before both tests, since the first one changes err. Both may pass, which
        // gives a diagonal step.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

// Fills with R2_COPYPEN whatever the DC's rop2 is. A hollow or unknown brush returns 0, while an
// empty rectangle draws nothing and returns 1.
int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDC(handle);
    std::uint32_t pixel;
    if (!dc || !rect || !BrushPixel(brush, &pixel))
        return 0;
    gdi::FillTarget(*dc, gdi::ToTarget(*dc, *rect), pixel, R2_COPYPEN);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    DeviceContext* dc = FindDC(handle);
    std::uint32_t pixel;
    if (!dc || !rect || !BrushPixel(brush, &pixel))
        return 0;
    RECT r = gdi::ToTarget(*dc, *rect);
    if (gdi::IsEmpty(r))
        return 1;
    // The four strips overlap at the corners, which does no harm because R2_COPYPEN gives the same
    // pixel twice.
    gdi::FillTarget(*dc, {r.left, r.top, r.right, r.top + 1}, pixel, R2_COPYPEN);
    gdi::FillTarget(*dc, {r.left, r.bottom - 1, r.right, r.bottom}, pixel, R2_COPYPEN);
    gdi::FillTarget(*dc, {r.left, r.top, r.left + 1, r.bottom}, pixel, R2_COPYPEN);
    gdi::FillTarget(*dc, {r.right - 1, r.top, r.right, r.bottom}, pixel, R2_COPYPEN);
    return 1;
}

void InvertRect(HDC handle, const RECT* rect) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect)
        return;
    // R2_NOT is 6, so ApplyRop2 uses table 5, which reduces to ~dst. The pixel argument of 0 has
    // no effect, and a second call restores the colours.
    gdi::FillTarget(*dc, gdi::ToTarget(*dc, *rect), 0, R2_NOT);
}

void DrawFocusRect(HDC handle, const RECT* rect) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect)
        return;
    RECT r = gdi::ToTarget(*dc, *rect);
    if (gdi::IsEmpty(r))
        return;
    // Every other pixel of the border, each inverted exactly once, so a
    // second call undoes the first.
    auto dot = [&](int x, int y) {
        // The parity is taken in target coordinates, so undoing the rectangle needs the same DC
        // origin as drawing it.
        if (((x + y) & 1) == 0)
            gdi::PlotTarget(*dc, x, y, 0, R2_NOT);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one pixel high both rows are the same, and a second inversion would erase
        // the first.
        if (r.bottom - 1 > r.top)
            dot(x, r.bottom - 1);
    }
    // The corners belong to the rows above, so the columns start one pixel in at both ends.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left)
            dot(r.right - 1, y);
    }
}

BOOL LineTo(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    // The position is kept in logical units, so both ends need the origin added here. The new
    // position is stored unshifted below.
    DrawLine(*dc, dc->position.x + dc->origin.x, dc->position.y + dc->origin.y, x + dc->origin.x,
             y + dc->origin.y);
    dc->position = {x, y};
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    RECT r = gdi::ToTarget(*dc, gdi::Normalized(RECT{left, top, right, bottom}));
    const LOGPEN& pen = gdi::PenOf(*dc).pen;
    int width = pen.lopnStyle == PS_NULL ? 0 : std::max(1, pen.lopnWidth.x);
    // Without a pen the original leaves out the right and bottom edge.
    RECT inside = width == 0
                      ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                      : RECT{r.left + width, r.top + width, r.right - width, r.bottom - width};
    std::uint32_t fill;
    // A hollow brush leaves the interior as it was. The interior excludes the border, so rop2 does
    // not combine the fill with pixels that the pen will cover.
    if (!gdi::IsEmpty(inside) && BrushPixel(dc->brush, &fill)) {
        gdi::FillTarget(*dc, inside, fill, dc->rop2);
    }
    if (width == 0)
        return TRUE;
    if (pen.lopnStyle == PS_SOLID || pen.lopnStyle == PS_INSIDEFRAME || width > 1) {
        std::uint32_t color = gdi::ToPixel(pen.lopnColor);
        // Keeps the top and bottom bands within a low rectangle: with height 4 and pen width 5, w
        // is 2, the bands meet in the middle and the side strips are empty.
        int w = std::min(width, (r.bottom - r.top + 1) / 2);
        gdi::FillTarget(*dc, {r.left, r.top, r.right, r.top + w}, color, dc->rop2);
        gdi::FillTarget(*dc, {r.left, r.bottom - w, r.right, r.bottom}, color, dc->rop2);
        // The side strips run only between the two bands, so corner pixels are not combined again
        // under an rop2 such as R2_XORPEN.
        gdi::FillTarget(*dc, {r.left, r.top + w, r.left + width, r.bottom - w}, color, dc->rop2);
        gdi::FillTarget(*dc, {r.right - width, r.top + w, r.right, r.bottom - w}, color, dc->rop2);
        return TRUE;
    }
    // Only one-pixel styled pens get here. Each line omits its end point, which the next one draws
    // as its start, so the loop closes without repeating corners. The pattern starts afresh on
    // each side.
    DrawLine(*dc, r.left, r.top, r.right - 1, r.top);
    DrawLine(*dc, r.right - 1, r.top, r.right - 1, r.bottom - 1);
    DrawLine(*dc, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
    DrawLine(*dc, r.left, r.bottom - 1, r.left, r.top);
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    // Plain copy, independent of rop2. The requested colour is returned even when the pixel was
    // clipped away.
    gdi::PlotTarget(*dc, x + dc->origin.x, y + dc->origin.y, gdi::ToPixel(color), R2_COPYPEN);
    return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    int tx = x + dc->origin.x, ty = y + dc->origin.y;
    RECT clip = gdi::EffectiveClip(*dc);
    // The test must precede at(), and it makes clipped pixels read as CLR_INVALID even if they lie
    // on the surface.
    if (tx < clip.left || tx >= clip.right || ty < clip.top || ty >= clip.bottom) {
        return CLR_INVALID;
    }
    return gdi::ToColorRef(dc->target->at(tx, ty));
}

}  // namespace win
