/*
 * Checks the rules for GDI handles, memory DCs, DC attributes and system colours. An object goes
 * from creation through selection to deletion, and deletion is refused while a DC holds it, so
 * tests select the old object back first. Later use of a deleted handle must fail without reaching
 * a newer object.
 */
#include <gtest/gtest.h>

#include "platform/gdi/bitmap_pixels.h"
#include "tests/platform/gdi/canvas.h"

namespace win {
namespace {

using test::Canvas;

TEST(Objects, StockObjectsSurviveDeleteObject) {
    HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
    ASSERT_NE(brush, nullptr);
    // The call reports success but changes nothing: the same handle comes back afterwards and
    // still paints.
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), brush);
    Canvas c(4, 4);
    RECT r{0, 0, 4, 4};
    EXPECT_NE(FillRect(c.dc, &r, brush), 0);
    EXPECT_EQ(c.at(1, 1), test::kBlack);
    // Stock object numbers have a gap at 9, so this is tested along with a negative index.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(Objects, SelectedObjectIsNotDeletedAndStaleHandleIsRefused) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(c.dc, pen);
    // A new DC starts with the stock black pen, which SelectObject hands back as the previous
    // object.
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // Refused while selected. Once the old pen is back the delete works, and a second delete finds
    // a dead handle.
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(SelectObject(c.dc, old), pen);
    EXPECT_EQ(DeleteObject(pen), TRUE);
    EXPECT_EQ(DeleteObject(pen), FALSE);
    EXPECT_EQ(SelectObject(c.dc, pen), nullptr);
    // The slot comes back under a new generation: the old handle stays dead.
    HPEN again = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_NE(again, pen);
    EXPECT_EQ(SelectObject(c.dc, pen), nullptr);
    LOGPEN lp;
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
    DeleteObject(again);
}

TEST(Objects, GetObjectDescribesEachKind) {
    HPEN pen = CreatePen(PS_DOT, 3, RGB(10, 20, 30));
    LOGPEN lp;
    // The return value is the number of bytes written, so comparing it with the structure size
    // shows that the description is whole.
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
    // The pen width is held in a POINT, of which x carries the value.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
    HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
    LOGBRUSH lb;
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(7, 8, 9));
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 260, 230);
    BITMAP bm;
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 260);
    EXPECT_EQ(bm.bmHeight, 230);
    // A short buffer gets what fits.
    char two[2];
    EXPECT_EQ(GetObject(pen, sizeof two, two), 2);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(bitmap);
}

TEST(MemoryDC, DrawsIntoTheSelectedBitmap) {
    HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_NE(memory, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 8, 8);
    // A memory DC already holds a stock bitmap. It is kept here because selecting it back is how
    // the new bitmap is released later.
    HGDIOBJ stock = SelectObject(memory, bitmap);
    ASSERT_NE(stock, nullptr);
    RECT r{0, 0, 4, 8};
    FillRect(memory, &r, GetStockObject(WHITE_BRUSH));
    const Surface* pixels = gdi::FindBitmapSurface(bitmap);
    ASSERT_NE(pixels, nullptr);
    // The fill covers x from 0 to 3. Column 4 still reads black, the colour a new bitmap starts
    // with.
    EXPECT_EQ(pixels->at(3, 7), 0xFFFFFFu);
    EXPECT_EQ(pixels->at(4, 7), 0x000000u);
    // One memory DC at a time, and no deleting while selected.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    EXPECT_EQ(DeleteObject(bitmap), FALSE);
    // This frees the bitmap, so the same selection that failed above now succeeds.
    SelectObject(memory, stock);
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    // Deleting the DC lets go of the bitmap selected into it, which is why the bitmap can be
    // deleted next without being selected out.
    EXPECT_EQ(DeleteDC(other), TRUE);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(DeleteDC(memory), TRUE);
    EXPECT_EQ(DeleteDC(memory), FALSE);
}

TEST(MemoryDC, WindowDCsTakeNoBitmap) {
    Canvas c(4, 4);
    HBITMAP bitmap = CreateCompatibleBitmap(c.dc, 2, 2);
    // The canvas DC draws on a surface of its own, so a bitmap is refused even though nothing else
    // holds it.
    EXPECT_EQ(SelectObject(c.dc, bitmap), nullptr);
    DeleteObject(bitmap);
}

TEST(DeviceContext, DefaultsAndAttributeRoundTrips) {
    Canvas c(4, 4);
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetTextAlign(c.dc), TA_TOP | TA_LEFT);
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    // Setters return the value they replace. An unknown mode returns 0 and leaves the current one,
    // as the next reads show.
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(c.dc, 99), 0);
    EXPECT_EQ(GetBkMode(c.dc), TRANSPARENT);
    EXPECT_EQ(SetTextColor(c.dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(c.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), 96);
    HDC dead = c.dc;
    gdi::DestroySurfaceDC(dead);
    EXPECT_FALSE(gdi::IsDC(dead));
    EXPECT_EQ(TextOut(dead, 0, 0, "x", 1), FALSE);
    // Failure needs its own value here, because 0 is a valid previous colour, black.
    EXPECT_EQ(SetBkColor(dead, 0), CLR_INVALID);
    // The canvas gets a live DC again in place of the one destroyed above.
    c.dc = gdi::CreateSurfaceDC(&c.surface, POINT{0, 0}, RECT{0, 0, 4, 4});
}

TEST(SysColors, ClassicDefaults) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    // Indexes outside the table give 0. That is also plain black, so the result alone cannot tell
    // an error from a black entry.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(kSysColorCount), 0u);
}

}  // namespace
}  // namespace win
