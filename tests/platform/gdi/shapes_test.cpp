/*
 * Checks filling, clipping, framing, lines and rectangles by drawing on a canvas and reading its
 * surface pixels. Drawing takes logical coordinates, moved by the canvas origin and cut to its
 * clip, while the pixel reads use surface coordinates. Counting pixels that differ from the
 * background catches stray drawing that single reads would miss. Pens and brushes made by a test
 * are selected out before they are deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/gdi/canvas.h"

namespace win {
namespace {

using test::Canvas;
using test::kBlack;
using test::kWhite;
using test::Pixel;

TEST(FillRect, FillsHalfOpenRectangleWithBrushColour) {
    Canvas c(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom are left out: 7 - 2 gives 5 columns and 9 - 3 gives 6 rows, so (6, 8) is
    // the last pixel filled and 30 change in all.
    RECT r{2, 3, 7, 9};
    EXPECT_NE(FillRect(c.dc, &r, red), 0);
    EXPECT_EQ(c.at(2, 3), 0xFF0000u);
    EXPECT_EQ(c.at(6, 8), 0xFF0000u);
    EXPECT_EQ(c.at(7, 8), kWhite);
    EXPECT_EQ(c.at(6, 9), kWhite);
    EXPECT_EQ(c.countNot(kWhite), 5 * 6);
    DeleteObject(red);
}

TEST(FillRect, AcceptsSystemColourIndexPlusOne) {
    Canvas c(10, 10);
    RECT r{0, 0, 10, 10};
    // A colour index plus one may stand in for a brush handle; the plus one keeps index 0 apart
    // from a null handle. Pixel turns the COLORREF, which has red in its low byte, into the
    // surface's order with red on top.
    FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(c.at(5, 5), Pixel(GetSysColor(COLOR_BTNFACE)));
}

TEST(FillRect, HollowBrushAndStaleBrushPaintNothing) {
    Canvas c(10, 10);
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(FillRect(c.dc, &r, GetStockObject(NULL_BRUSH)), 0);
    HBRUSH gone = CreateSolidBrush(RGB(0, 0, 0));
    DeleteObject(gone);
    // A deleted brush fails like a hollow one: the result is 0 and no pixel is touched.
    EXPECT_EQ(FillRect(c.dc, &r, gone), 0);
    EXPECT_EQ(c.countNot(kWhite), 0);
}

TEST(Origin, MapsLogicalZeroAndClipKeepsDrawingInside) {
    // The origin is (10, 5) and the clip is given in surface coordinates, so the oversized fill
    // below ends exactly at the clip's edges.
    Canvas c(40, 40, kWhite, POINT{10, 5}, RECT{12, 8, 30, 20});
    RECT all{-100, -100, 100, 100};
    FillRect(c.dc, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(c.inkBounds(kWhite).left, 12);
    EXPECT_EQ(c.inkBounds(kWhite).top, 8);
    EXPECT_EQ(c.inkBounds(kWhite).right, 30);
    EXPECT_EQ(c.inkBounds(kWhite).bottom, 20);
    // Logical (3, 4) plus the origin (10, 5) is surface (13, 9), inside the clip.
    SetPixel(c.dc, 3, 4, RGB(255, 0, 0));
    EXPECT_EQ(c.at(13, 9), 0xFF0000u);
    EXPECT_EQ(GetPixel(c.dc, 3, 4), RGB(255, 0, 0));
    // This maps to (5, 0), which is on the surface but outside the clip, so reading it fails too.
    EXPECT_EQ(GetPixel(c.dc, -5, -5), CLR_INVALID);
}

TEST(Clip, IntersectClipRectNarrowsAndRetargetResets) {
    Canvas c(30, 30);
    EXPECT_EQ(IntersectClipRect(c.dc, 5, 5, 10, 10), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    RECT all{0, 0, 30, 30};
    FillRect(c.dc, &all, GetStockObject(BLACK_BRUSH));
    // Only the 5x5 clip box is painted, though the fill covers the canvas.
    EXPECT_EQ(c.countNot(kWhite), 25);
    // Intersecting can only shrink the clip. The new box does not touch the old one, so nothing is
    // left to draw in.
    EXPECT_EQ(IntersectClipRect(c.dc, 20, 20, 25, 25), NULLREGION);
    // Retargeting sets the clip anew from its rectangle, and the next fill reaches all 30 * 30
    // pixels.
    gdi::RetargetSurfaceDC(c.dc, &c.surface, POINT{0, 0}, RECT{0, 0, 30, 30});
    FillRect(c.dc, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(c.countNot(kWhite), 900);
}

TEST(FrameRect, DrawsOnePixelBorderOnly) {
    Canvas c(20, 20);
    RECT r{2, 2, 8, 6};
    FrameRect(c.dc, &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(c.at(2, 2), kBlack);
    EXPECT_EQ(c.at(7, 5), kBlack);
    EXPECT_EQ(c.at(4, 4), kWhite);
    // The frame is 6 wide and 4 high: two full rows of 6, then 2 more pixels on each side between
    // them, 16 in all.
    EXPECT_EQ(c.countNot(kWhite), 2 * 6 + 2 * 2);
}

TEST(DrawFocusRect, IsDottedAndTwiceRestoresThePixels) {
    Canvas c(40, 30);
    // A pattern underneath, so a wrong XOR cannot hide behind a flat colour.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            c.surface.at(x, y) = static_cast<std::uint32_t>(x * 5 + y * 7000);
    }
    Surface before = c.surface;
    // An ordinary frame, a single pixel, a column one pixel wide and a frame partly off the
    // canvas. In the narrow ones edges coincide, and a pixel XORed twice in one call would cancel
    // itself out.
    for (RECT r : {RECT{3, 4, 30, 20}, RECT{0, 0, 1, 1}, RECT{5, 5, 6, 25}, RECT{-4, -4, 20, 20}}) {
        DrawFocusRect(c.dc, &r);
        // The first call must change something, or the restore check after the second would pass
        // with nothing drawn.
        EXPECT_NE(c.surface.pixels, before.pixels);
        DrawFocusRect(c.dc, &r);
        EXPECT_EQ(c.surface.pixels, before.pixels);
    }
    Canvas plain(20, 20);
    RECT r{2, 2, 12, 12};
    DrawFocusRect(plain.dc, &r);
    EXPECT_NE(plain.at(2, 2), plain.at(3, 2));  // dotted, not solid
    EXPECT_EQ(plain.at(6, 6), kWhite);
}

TEST(InvertRect, InvertsEveryPixel) {
    Canvas c(10, 10, 0x123456);
    RECT r{0, 0, 5, 10};
    InvertRect(c.dc, &r);
    // Each bit flips: 0xFFFFFF - 0x123456 is 0xEDCBA9.
    EXPECT_EQ(c.at(0, 0), 0xEDCBA9u);
    EXPECT_EQ(c.at(5, 0), 0x123456u);
}

TEST(LineTo, StopsBeforeTheEndPointAndMovesThere) {
    Canvas c(20, 20);
    MoveTo(c.dc, 2, 5);
    LineTo(c.dc, 10, 5);
    EXPECT_EQ(c.at(2, 5), kBlack);
    EXPECT_EQ(c.at(9, 5), kBlack);
    EXPECT_EQ(c.at(10, 5), kWhite);
    // The current position is packed with x in the low word and y in the high word. It is the end
    // point, though that pixel was not drawn.
    EXPECT_EQ(GetCurrentPosition(c.dc), static_cast<DWORD>(MAKELONG(10, 5)));
    LineTo(c.dc, 10, 15);
    EXPECT_EQ(c.at(10, 5), kBlack);
    EXPECT_EQ(c.at(10, 14), kBlack);
    EXPECT_EQ(c.at(10, 15), kWhite);
    // The first line draws x from 2 to 9, 8 pixels, and the second y from 5 to 14, 10 pixels. The
    // corner belongs to the second line only.
    EXPECT_EQ(c.countNot(kWhite), 18);
    EXPECT_EQ(MoveTo(c.dc, 0, 0), static_cast<DWORD>(MAKELONG(10, 15)));
}

TEST(LineTo, ThreeDimensionalEdgeWithPens) {
    // The raised edge the status bar draws: highlight up and across, shadow
    // down and back.
    Canvas c(50, 20, Pixel(GetSysColor(COLOR_BTNFACE)));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(c.dc, light);
    MoveTo(c.dc, 1, 19);
    LineTo(c.dc, 1, 1);
    LineTo(c.dc, 49, 1);
    // Changing the pen does not move the current position, so the shadow carries on from (49, 1)
    // where the highlight stopped.
    SelectObject(c.dc, dark);
    LineTo(c.dc, 49, 19);
    LineTo(c.dc, 1, 19);
    // The dark pen is still selected and could not be deleted; the light one was already let go
    // when the dark one took its place.
    SelectObject(c.dc, old);
    EXPECT_EQ(c.at(1, 10), 0xFFFFFFu);
    EXPECT_EQ(c.at(20, 1), 0xFFFFFFu);
    EXPECT_EQ(c.at(49, 10), 0x808080u);
    EXPECT_EQ(c.at(20, 19), 0x808080u);
    EXPECT_EQ(DeleteObject(light), TRUE);
    EXPECT_EQ(DeleteObject(dark), TRUE);
}

TEST(LineTo, NullPenDrawsNothingAndRop2Applies) {
    Canvas c(20, 20, 0x00FF00);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 19, 19);
    EXPECT_EQ(c.countNot(0x00FF00), 0);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    // R2_NOT inverts what is on the surface and ignores the pen's colour, so black over 0x00FF00
    // gives 0xFF00FF.
    EXPECT_EQ(SetROP2(c.dc, R2_NOT), R2_COPYPEN);
    MoveTo(c.dc, 0, 3);
    LineTo(c.dc, 5, 3);
    EXPECT_EQ(c.at(2, 3), 0xFF00FFu);
}

TEST(Rectangle, OutlinesWithPenAndFillsWithBrush) {
    Canvas c(20, 20);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(c.dc, blue);
    // The outline lies inside the rectangle: its last column is 9 and its last row 7.
    Rectangle(c.dc, 2, 2, 10, 8);
    EXPECT_EQ(c.at(2, 2), kBlack);
    EXPECT_EQ(c.at(9, 7), kBlack);
    EXPECT_EQ(c.at(10, 7), kWhite);
    EXPECT_EQ(c.at(5, 5), 0x0000FFu);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Rectangle(c.dc, 12, 12, 16, 16);
    // Without a pen the right and bottom edges are left out.
    EXPECT_EQ(c.at(14, 14), 0x0000FFu);
    EXPECT_EQ(c.at(15, 14), kWhite);
    EXPECT_EQ(c.at(14, 15), kWhite);
    // Another brush takes the blue one's place so that it can be deleted.
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(blue);
}

TEST(Lines, DashedPenLeavesGaps) {
    Canvas c(60, 5);
    HPEN dashed = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(c.dc, dashed);
    // In transparent mode the gaps are left unpainted instead of taking the background colour.
    SetBkMode(c.dc, TRANSPARENT);
    MoveTo(c.dc, 0, 2);
    LineTo(c.dc, 60, 2);
    int inked = c.countNot(kWhite);
    // Out of 60 pixels, from 21 to 39 may be inked: a solid line would give 60 and a missing one
    // 0.
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 40);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dashed);
}

}  // namespace
}  // namespace win

namespace win {
namespace {

TEST(FocusFrame, FramingWithTheWindowBrushErasesIt) {
    // The directory view erases its dotted frame by framing the same
    // rectangle with a COLOR_WINDOW brush instead of repainting the rows.
    test::Canvas c(60, 40, test::Pixel(GetSysColor(COLOR_WINDOW)));
    Surface before = c.surface;
    RECT frame{6, 3, 50, 36};
    DrawFocusRect(c.dc, &frame);
    EXPECT_NE(c.surface.pixels, before.pixels);
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    // A solid frame covers the same one-pixel border the dots lie on. It restores the pixels
    // exactly because the canvas beneath was already in the window colour.
    FrameRect(c.dc, &frame, window);
    EXPECT_EQ(c.surface.pixels, before.pixels);
    DeleteObject(window);
}

}  // namespace
}  // namespace win
