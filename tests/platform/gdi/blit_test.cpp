/*
 * Checks the block transfers by reading single pixels back from an off-screen canvas. A source
 * bitmap codes each pixel's coordinates in its colour, so an expected value names the source pixel
 * that should have landed there. Other tests use flat colours, where only the raster operation
 * decides the result. Objects selected into a device context are swapped out again before they are
 * deleted.
 */
#include <gtest/gtest.h>

#include "platform/gdi/bitmap_pixels.h"
#include "tests/platform/gdi/canvas.h"

namespace win {
namespace {

using test::Canvas;

// A memory DC holding a width x height bitmap whose pixel (x, y) is
// 0x00XXYY01 (coordinates modulo 256), so source pixels can be told apart.
struct Source {
    // Made by the initializer, so it exists before the constructor body selects the bitmap into
    // it.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ stock;
    Source(int width, int height) {
        Surface s(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                s.at(x, y) = Code(x, y);
        }
        // The surface is moved into the bitmap, so it has to be filled before this and not used
        // after.
        bitmap = gdi::CreateBitmapFromSurface(std::move(s));
        stock = SelectObject(dc, bitmap);
    }
    // The bitmap is deselected first because GDI does not delete a bitmap that is still selected
    // into a device context.
    ~Source() {
        SelectObject(dc, stock);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Pixel (6, 4) is 0x060401. The low byte of 1 keeps each code apart from black and from the
    // white canvas.
    static std::uint32_t Code(int x, int y) {
        return (static_cast<std::uint32_t>(x & 0xFF) << 16) |
               (static_cast<std::uint32_t>(y & 0xFF) << 8) | 1;
    }
};

TEST(BitBlt, CopiesAtTheOffsetAndClips) {
    Source src(10, 10);
    // The clip ends before column 15, so of destination columns 8 to 17 just 8 to 14 are drawn.
    // Column 14 shows source column 14 - 8 = 6.
    Canvas c(20, 20, 0xFFFFFF, POINT{0, 0}, RECT{0, 0, 15, 15});
    EXPECT_EQ(BitBlt(c.dc, 8, 8, 10, 10, src.dc, 0, 0, SRCCOPY), TRUE);
    EXPECT_EQ(c.at(8, 8), Source::Code(0, 0));
    EXPECT_EQ(c.at(14, 12), Source::Code(6, 4));
    EXPECT_EQ(c.at(15, 12), 0xFFFFFFu);
    EXPECT_EQ(c.at(7, 8), 0xFFFFFFu);
}

struct RopCase {
    DWORD rop;
    std::uint32_t expected;  // with source 0x0F0F0F, destination 0x3C3C3C, pattern 0x555555
};

class Rops : public testing::TestWithParam<RopCase> {};

TEST_P(Rops, CombineSourcePatternAndDestination) {
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = gdi::CreateBitmapFromSurface(Surface(2, 2, 0x0F0F0F));
    HGDIOBJ stock = SelectObject(memory, bitmap);
    Canvas c(2, 2, 0x3C3C3C);
    // All three operands are greys, so the different channel order of COLORREF and surface pixels
    // does not matter.
    HBRUSH pattern = CreateSolidBrush(RGB(0x55, 0x55, 0x55));
    SelectObject(c.dc, pattern);
    BitBlt(c.dc, 0, 0, 2, 2, memory, 0, 0, GetParam().rop);
    EXPECT_EQ(c.at(1, 1), GetParam().expected) << std::hex << GetParam().rop;
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pattern);
    SelectObject(memory, stock);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// Each value follows bit by bit: SRCERASE is source and not destination, 0x0F & 0xC3 = 0x03, and
// PATINVERT is 0x55 ^ 0x3C = 0x69.
INSTANTIATE_TEST_SUITE_P(Classic, Rops,
                         testing::Values(RopCase{SRCCOPY, 0x0F0F0F}, RopCase{SRCAND, 0x0C0C0C},
                                         RopCase{SRCPAINT, 0x3F3F3F}, RopCase{SRCINVERT, 0x333333},
                                         RopCase{NOTSRCCOPY, 0xF0F0F0}, RopCase{SRCERASE, 0x030303},
                                         RopCase{DSTINVERT, 0xC3C3C3}, RopCase{PATCOPY, 0x555555},
                                         RopCase{PATINVERT, 0x696969}, RopCase{BLACKNESS, 0x000000},
                                         RopCase{WHITENESS, 0xFFFFFF},
                                         RopCase{MERGECOPY, 0x050505}));

TEST(PatBlt, UsesTheSelectedBrushAndRefusesSourceOperations) {
    Canvas c(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(c.dc, red);
    EXPECT_EQ(PatBlt(c.dc, 2, 2, 3, 3, PATCOPY), TRUE);
    EXPECT_EQ(c.at(3, 3), 0xFF0000u);
    EXPECT_EQ(c.countNot(0xFFFFFF), 9);
    // SRCCOPY needs a source, which PatBlt has not got.
    EXPECT_EQ(PatBlt(c.dc, 0, 0, 10, 10, SRCCOPY), FALSE);
    // Negative extents run back from the given pixel, which is included.
    PatBlt(c.dc, 9, 9, -2, -2, BLACKNESS);
    EXPECT_EQ(c.at(8, 8), 0u);
    EXPECT_EQ(c.at(9, 9), 0u);
    EXPECT_EQ(c.at(7, 7), 0xFFFFFFu);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(StretchBlt, ScalesByNearestPixelAndMirrors) {
    Source src(4, 2);
    Canvas c(8, 4);
    StretchBlt(c.dc, 0, 0, 8, 4, src.dc, 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(c.at(0, 0), Source::Code(0, 0));
    EXPECT_EQ(c.at(1, 1), Source::Code(0, 0));
    EXPECT_EQ(c.at(2, 0), Source::Code(1, 0));
    // Destination (7, 3) maps back to 7 * 4 / 8 = 3 and 3 * 2 / 4 = 1, fractions dropped.
    EXPECT_EQ(c.at(7, 3), Source::Code(3, 1));
    // A negative width runs left from the pixel at x, which is included.
    Canvas m(4, 2);
    // Covers columns 3 down to 0, so source column 0 lands at 3 and column 3 at 0.
    StretchBlt(m.dc, 3, 0, -4, 2, src.dc, 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(m.at(0, 0), Source::Code(3, 0));
    EXPECT_EQ(m.at(3, 1), Source::Code(0, 1));
}

TEST(StretchBlt, ShrinksAWholeBitmapIntoHalfTheClient) {
    // The About dialog's picture: the whole bitmap into the left half.
    Source src(260, 230);
    Canvas c(200, 100);
    StretchBlt(c.dc, 0, 0, 100, 100, src.dc, 0, 0, 260, 230, SRCCOPY);
    EXPECT_EQ(c.at(0, 0), Source::Code(0, 0));
    // 99 * 260 / 100 is 257.4 and 99 * 230 / 100 is 227.7; both are cut, not rounded.
    EXPECT_EQ(c.at(99, 99), Source::Code(257, 227));
    EXPECT_EQ(c.at(100, 50), 0xFFFFFFu);
}

TEST(BitBlt, OverlappingMoveWithinOneSurface) {
    Canvas c(10, 1);
    for (int x = 0; x < 10; ++x)
        c.surface.at(x, 0) = static_cast<std::uint32_t>(x);
    // Source and destination share columns 2 to 7. Copying left to right in place would read
    // columns already overwritten and repeat 0, 1 along the row.
    BitBlt(c.dc, 2, 0, 8, 1, c.dc, 0, 0, SRCCOPY);
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(c.at(x, 0), static_cast<std::uint32_t>(x - 2));
}

// A deleted context as source must fail the call before it touches the destination.
TEST(BitBlt, StaleSourceFails) {
    Canvas c(4, 4);
    HDC memory = CreateCompatibleDC(nullptr);
    DeleteDC(memory);
    EXPECT_EQ(BitBlt(c.dc, 0, 0, 4, 4, memory, 0, 0, SRCCOPY), FALSE);
    EXPECT_EQ(c.countNot(0xFFFFFF), 0);
}

}  // namespace
}  // namespace win
