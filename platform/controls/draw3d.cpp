/*
 * Draws the raised and sunken shapes of buttons, check boxes, radio buttons and group boxes from
 * solid rectangles, without pens or bitmaps. The small line and area helpers turn a system colour
 * index into a brush through SysColorBrush and end in FillRect. The shape functions lay such fills
 * over one another, a base first and details after, so the order of the calls makes the picture.
 * Nothing is kept between calls.
 */
#include "platform/controls/draw3d.h"

#include "platform/gdi/gdi.h"

namespace win::controls {

namespace {

// The end x2 is exclusive, because FillRect leaves out a rectangle's right and bottom sides: 0 to
// 10 colours columns 0 to 9.
void HorizontalLine(HDC dc, int x1, int x2, int y, int color) {
    RECT r{x1, y, x2, y + 1};
    FillRect(dc, &r, SysColorBrush(color));
}

void VerticalLine(HDC dc, int x, int y1, int y2, int color) {
    RECT r{x, y1, x + 1, y2};
    FillRect(dc, &r, SysColorBrush(color));
}

void Fill(HDC dc, int left, int top, int right, int bottom, int color) {
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, SysColorBrush(color));
}

// Rows of the radio circle as (first, last) columns inside a 12 x 12 cell.
constexpr int kCircleRows[12][2] = {{4, 7},  {2, 9},  {1, 10}, {1, 10}, {0, 11}, {0, 11},
                                    {0, 11}, {0, 11}, {1, 10}, {1, 10}, {2, 9},  {4, 7}};

}  // namespace

// FillRect accepts a system colour index plus one in place of a brush handle; the plus one keeps
// index 0 from looking like a null handle. No GDI object is created, so there is nothing to
// delete.
HBRUSH SysColorBrush(int colorIndex) {
    return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(colorIndex + 1));
}

// The bottom and right lines own the two shared corners: in a 10 x 10 rectangle the top line
// covers columns 0 to 8, the right line rows 0 to 9.
void DrawEdge(HDC dc, const RECT& r, int topLeftColor, int bottomRightColor) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    HorizontalLine(dc, r.left, r.right - 1, r.top, topLeftColor);
    VerticalLine(dc, r.left, r.top, r.bottom - 1, topLeftColor);
    HorizontalLine(dc, r.left, r.right, r.bottom - 1, bottomRightColor);
    VerticalLine(dc, r.right - 1, r.top, r.bottom, bottomRightColor);
}

RECT DrawPushButtonFrame(HDC dc, const RECT& r, bool pushed, bool isDefault) {
    RECT outline = r;
    // The black outline, one pixel thicker on a default button; corners left
    // out for the rounded look of the original.
    const int thickness = isDefault ? 2 : 1;
    for (int i = 0; i < thickness; ++i) {
        HorizontalLine(dc, outline.left + 1, outline.right - 1, outline.top, COLOR_WINDOWFRAME);
        HorizontalLine(dc, outline.left + 1, outline.right - 1, outline.bottom - 1,
                       COLOR_WINDOWFRAME);
        VerticalLine(dc, outline.left, outline.top + 1, outline.bottom - 1, COLOR_WINDOWFRAME);
        VerticalLine(dc, outline.right - 1, outline.top + 1, outline.bottom - 1, COLOR_WINDOWFRAME);
        outline = RECT{outline.left + 1, outline.top + 1, outline.right - 1, outline.bottom - 1};
    }
    Fill(dc, outline.left, outline.top, outline.right, outline.bottom, COLOR_BTNFACE);
    if (pushed) {
        HorizontalLine(dc, outline.left, outline.right, outline.top, COLOR_BTNSHADOW);
        VerticalLine(dc, outline.left, outline.top, outline.bottom, COLOR_BTNSHADOW);
    } else {
        // Two pixels of highlight and shadow, as the original's buttons.
        RECT edge = outline;
        for (int i = 0; i < 2; ++i) {
            DrawEdge(dc, edge, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
            edge = RECT{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
            if (i == 0)
                HorizontalLine(dc, edge.left, edge.right, edge.top, COLOR_BTNHIGHLIGHT);
        }
    }
    // The result is the same pushed or not. For {0, 0, 75, 23} it is {3, 3, 72, 20}, and {4, 4,
    // 71, 19} for a default button with its second outline.
    return RECT{outline.left + 2, outline.top + 2, outline.right - 2, outline.bottom - 2};
}

void DrawCheckBoxMark(HDC dc, int x, int y, UINT checked, bool pushed, bool enabled) {
    const int s = kCheckMarkSize;
    Fill(dc, x, y, x + s, y + s, COLOR_WINDOWFRAME);
    Fill(dc, x + 1, y + 1, x + s - 1, y + s - 1,
         pushed || !enabled || checked == 2 ? COLOR_BTNFACE : COLOR_WINDOW);
    if (checked == 0)
        return;
    const int mark = enabled ? (checked == 2 ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT) : COLOR_GRAYTEXT;
    // The classic cross over the inner square.
    for (int i = 0; i < s - 4; ++i) {
        // With a size of 13, i runs from 0 to 8, so both diagonals stay within pixels 2 to 10 and
        // leave a free pixel inside the border.
        Fill(dc, x + 2 + i, y + 2 + i, x + 3 + i, y + 3 + i, mark);
        Fill(dc, x + s - 3 - i, y + 2 + i, x + s - 2 - i, y + 3 + i, mark);
    }
}

void DrawRadioMark(HDC dc, int x, int y, bool checked, bool pushed, bool enabled) {
    for (int row = 0; row < 12; ++row) {
        const int first = kCircleRows[row][0];
        const int last = kCircleRows[row][1];
        // The row is first filled in the frame colour, then covered again except for its two end
        // pixels. Rows 0 and 11 stay solid and close the ring.
        Fill(dc, x + first, y + row, x + last + 1, y + row + 1, COLOR_WINDOWFRAME);
        if (row > 0 && row < 11) {
            Fill(dc, x + first + 1, y + row, x + last, y + row + 1,
                 pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
        }
    }
    if (!checked)
        return;
    const int dot = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    // The two overlapping rectangles make a 6 x 6 dot without its corner pixels.
    Fill(dc, x + 4, y + 3, x + 8, y + 9, dot);
    Fill(dc, x + 3, y + 4, x + 9, y + 8, dot);
}

void DrawGroupFrame(HDC dc, const RECT& r, int textHeight) {
    RECT frame{r.left, r.top + textHeight / 2, r.right, r.bottom};
    if (frame.right - frame.left < 4 || frame.bottom - frame.top < 4)
        return;
    // Etched: a shadow line with a highlight line inside it.
    DrawEdge(dc, RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1}, COLOR_BTNSHADOW,
             COLOR_BTNSHADOW);
    // Shifted by one pixel and drawn second, so where the two frames cross the highlight wins.
    DrawEdge(dc, RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom}, COLOR_BTNHIGHLIGHT,
             COLOR_BTNHIGHLIGHT);
}

}  // namespace win::controls
