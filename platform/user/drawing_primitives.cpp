/*
 * Paints lines, fills, button faces and arrows by reducing them to GDI rectangle calls with system
 * colour brushes. Lines are one-pixel-thick rectangles, and their end coordinate is exclusive as
 * in RECT. Nothing is kept between calls, and later strokes overwrite earlier ones, so the drawing
 * order inside a shape decides its corners.
 */
#include "platform/user/drawing_primitives.h"

#include "platform/gdi/gdi.h"
#include "platform/user/rects.h"

namespace win::user {
namespace {

HBRUSH sysBrush(int colorIndex) {
    // FillRect takes a system colour index + 1 in place of a brush.
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(colorIndex + 1));
}

void hLine(HDC dc, int x0, int x1, int y, int colorIndex) {
    RECT r{x0, y, x1, y + 1};
    FillRect(dc, &r, sysBrush(colorIndex));
}

void vLine(HDC dc, int x, int y0, int y1, int colorIndex) {
    RECT r{x, y0, x + 1, y1};
    FillRect(dc, &r, sysBrush(colorIndex));
}

}  // namespace

void FillWithSysColor(HDC dc, const RECT& r, int colorIndex) {
    FillRect(dc, &r, sysBrush(colorIndex));
}

void FrameWithSysColor(HDC dc, const RECT& r, int colorIndex) {
    FrameRect(dc, &r, sysBrush(colorIndex));
}

void DrawButtonFace(HDC dc, const RECT& r, bool pushed) {
    FillWithSysColor(dc, r, COLOR_BTNFACE);
    // Below four pixels either way the edge lines would crowd or cross each other, so only the
    // plain face is painted.
    if (r.right - r.left < 4 || r.bottom - r.top < 4)
        return;
    if (pushed) {
        hLine(dc, r.left, r.right, r.top, COLOR_BTNSHADOW);
        vLine(dc, r.left, r.top, r.bottom, COLOR_BTNSHADOW);
        return;
    }
    hLine(dc, r.left, r.right - 1, r.top, COLOR_BTNHIGHLIGHT);
    vLine(dc, r.left, r.top, r.bottom - 1, COLOR_BTNHIGHLIGHT);
    // The shadow is two pixels thick, and its inner lines start one pixel further in, which slants
    // the corners. For {0, 0, 10, 10}, row 9 starts at x 0 but row 8 at x 1, leaving the highlight
    // visible at (0, 8).
    hLine(dc, r.left, r.right, r.bottom - 1, COLOR_BTNSHADOW);
    hLine(dc, r.left + 1, r.right, r.bottom - 2, COLOR_BTNSHADOW);
    vLine(dc, r.right - 1, r.top, r.bottom, COLOR_BTNSHADOW);
    vLine(dc, r.right - 2, r.top + 1, r.bottom, COLOR_BTNSHADOW);
}

// Each step draws one line, 2 * i + 1 pixels long, starting from the tip. Size 5 gives lengths 1,
// 3, 5, 7 and 9; for Up they lie on rows cy - 2 to cy + 2, and for Down the rows run the other
// way. A size of zero or less draws nothing.
void DrawArrowGlyph(HDC dc, const RECT& r, Arrow direction, int size, int colorIndex) {
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < size; ++i) {
        int half = i;
        switch (direction) {
            case Arrow::Up:
                hLine(dc, cx - half, cx + half + 1, cy - size / 2 + i, colorIndex);
                break;
            case Arrow::Down:
                hLine(dc, cx - half, cx + half + 1, cy + size / 2 - i, colorIndex);
                break;
            case Arrow::Left:
                vLine(dc, cx - size / 2 + i, cy - half, cy + half + 1, colorIndex);
                break;
            case Arrow::Right:
                vLine(dc, cx + size / 2 - i, cy - half, cy + half + 1, colorIndex);
                break;
        }
    }
}

}  // namespace win::user
