/*
 * Draws short strings through the GDI text calls onto small in-memory canvases and checks the
 * resulting pixels and measured extents. A drawing test fills a Canvas with one colour, sets state
 * on its dc and draws; ink is then whatever differs from that fill, so the colour given to the ink
 * helpers must match the one the canvas began with. Expected positions come from the extent and
 * metric calls on a dc holding the same font, not from fixed pixel counts. A created font is
 * swapped for the stock font before it is deleted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/gdi/canvas.h"

namespace win {
namespace {

using test::Canvas;
using test::kBlack;
using test::kWhite;

// Differs from white and yellow, so filled text backgrounds count as ink too. Its equal channels
// mean that black text blended over it stays neutral.
constexpr std::uint32_t kGrey = 0xC0C0C0;

// A negative height asks for the character height, a positive one for the cell height. The caller
// owns the font and must select it out of its dc before deleting it.
HFONT Arial(int height) {
    LOGFONT f;
    f.lfHeight = height;
    std::strcpy(f.lfFaceName, "Arial");
    return CreateFontIndirect(&f);
}

int Len(const char* s) {
    return static_cast<int>(std::strlen(s));
}

TEST(TextOut, OpaqueFillsTheCellWithTheBackground) {
    Canvas c(200, 40, kGrey);
    SetBkColor(c.dc, RGB(255, 255, 0));
    SetTextColor(c.dc, RGB(0, 0, 255));
    const char* text = "Gopher";
    TextOut(c.dc, 10, 5, text, Len(text));
    SIZE size;
    GetTextExtentPoint(c.dc, text, Len(text), &size);
    // No background mode is set, so the dc's opaque default applies and the yellow cell itself is
    // the ink. The right edge is not compared because a glyph may reach past it.
    RECT ink = c.inkBounds(kGrey);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.bottom, 5 + size.cy);
    // The cell's corners are background; a glyph may overhang its advance.
    EXPECT_EQ(c.at(10, 5), 0xFFFF00u);
    // The cell covers columns 10 to 10 + cx - 1, so the last one is yellow and the next is still
    // grey.
    EXPECT_EQ(c.at(10 + size.cx - 1, 5), 0xFFFF00u);
    EXPECT_EQ(c.at(10 + size.cx, 5), kGrey);
    EXPECT_EQ(c.at(10, 5 + size.cy - 1), 0xFFFF00u);
    EXPECT_GT(c.countNot(0xFFFF00, ink), 10);  // and glyphs are on it
}

TEST(TextOut, TransparentLeavesTheBackgroundAlone) {
    Canvas c(200, 40, kGrey);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, RGB(0, 0, 0));
    TextOut(c.dc, 10, 5, "Gopher", 6);
    RECT ink = c.inkBounds(kGrey);
    EXPECT_GT(c.countNot(kGrey), 10);
    EXPECT_EQ(c.at(10, 5), kGrey);
    // Only text colour and its blend with the grey underneath.
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            std::uint32_t p = c.at(x, y);
            // Black over 0xC0 grey can only darken, so no channel may exceed 0xC0. Equal blue and
            // green bytes rule out tints from a wrong blend of those channels.
            EXPECT_LE(p & 0xFF, 0xC0u);
            EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        }
    }
    // Equal counts show that the box scanned above held every changed pixel.
    EXPECT_EQ(c.countNot(kGrey, RECT{0, 0, 200, 40}), c.countNot(kGrey, ink));
}

TEST(TextOut, ClipKeepsTextInside) {
    // The clip is 30 wide on a canvas of 200, so the text would run well past it if the dc ignored
    // the clip. Right edges are exclusive: a bound of 30 means column 29 is the last one drawn.
    Canvas c(200, 40, kWhite, POINT{0, 0}, RECT{0, 0, 30, 40});
    TextOut(c.dc, 5, 5, "A long line of text", 19);
    EXPECT_GT(c.countNot(kWhite), 0);
    EXPECT_EQ(c.inkBounds(kWhite).right <= 30, true);
}

TEST(TextOut, AlignmentMovesTheReferencePoint) {
    Canvas c(300, 60, kGrey);
    HFONT font = Arial(-16);
    SelectObject(c.dc, font);
    TEXTMETRIC m;
    GetTextMetrics(c.dc, &m);
    // The extent comes packed in a DWORD, with the width in the low word and the height in the
    // high word.
    int width = LOWORD(GetTextExtent(c.dc, "Menu", 4));
    // The point (200, 40) becomes the right end of the baseline. The cell then spans 200 - width
    // to 200 and starts tmAscent above 40; the opaque background makes these edges visible as ink.
    SetTextAlign(c.dc, TA_RIGHT | TA_BASELINE);
    TextOut(c.dc, 200, 40, "Menu", 4);
    RECT ink = c.inkBounds(kGrey);
    EXPECT_EQ(ink.right, 200);
    EXPECT_EQ(ink.left, 200 - width);
    EXPECT_EQ(ink.top, 40 - m.tmAscent);
    // A font must not be deleted while a dc still has it selected.
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(TextOut, UpdateCurrentPositionAdvancesThePen) {
    Canvas c(300, 40);
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveTo(c.dc, 7, 3);
    // With TA_UPDATECP the coordinates 0, 0 are ignored. Drawing starts at the current position, x
    // = 7, and leaves it at 7 + width.
    TextOut(c.dc, 0, 0, "ab", 2);
    int width = LOWORD(GetTextExtent(c.dc, "ab", 2));
    EXPECT_EQ(LOWORD(GetCurrentPosition(c.dc)), 7 + width);
}

TEST(TextOut, ExtendedOpaqueRectangleAndClipping) {
    Canvas c(100, 30, kGrey);
    RECT r{10, 5, 40, 25};
    SetBkColor(c.dc, RGB(255, 255, 255));
    // The white fill must reach all four edges of r, and the text, too long for its 30 columns,
    // must not pass them. An ink box equal to r proves both.
    ExtTextOut(c.dc, 12, 6, ETO_OPAQUE | ETO_CLIPPED, &r, "Clipped text here", 17, nullptr);
    RECT ink = c.inkBounds(kGrey);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 40);
    EXPECT_EQ(ink.bottom, 25);
}

TEST(Text, SameTextSamePixelsAndUnderlineAddsInk) {
    Canvas a(120, 30), b(120, 30);
    TextOut(a.dc, 2, 2, "Hello", 5);
    TextOut(b.dc, 2, 2, "Hello", 5);
    EXPECT_EQ(a.surface.pixels, b.surface.pixels);
    LOGFONT f;
    f.lfHeight = -16;
    f.lfUnderline = 1;
    std::strcpy(f.lfFaceName, "Arial");
    HFONT underlined = CreateFontIndirect(&f);
    HFONT plain = Arial(-16);
    // Both fonts are asked for with the same height and face, so the additional ink comes from the
    // underline.
    Canvas u(120, 30), p(120, 30);
    SelectObject(u.dc, underlined);
    SelectObject(p.dc, plain);
    TextOut(u.dc, 2, 2, "Hello", 5);
    TextOut(p.dc, 2, 2, "Hello", 5);
    EXPECT_GT(u.countNot(kWhite), p.countNot(kWhite));
    SelectObject(u.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(p.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(underlined);
    DeleteObject(plain);
}

TEST(Text, Utf8AndWindows1252DrawTheSameCharacter) {
    // "é" as UTF-8 and as the ANSI byte 0xE9 is one character either way.
    Canvas utf8(60, 30), ansi(60, 30);
    // Counts are in bytes: the last character takes two in UTF-8, so the same four characters need
    // 5 here and 4 below.
    TextOut(utf8.dc, 2, 2, "caf\xC3\xA9", 5);
    TextOut(ansi.dc, 2, 2, "caf\xE9", 4);
    EXPECT_EQ(utf8.surface.pixels, ansi.surface.pixels);
    EXPECT_EQ(LOWORD(GetTextExtent(utf8.dc, "caf\xC3\xA9", 5)),
              LOWORD(GetTextExtent(utf8.dc, "caf\xE9", 4)));
    // Invalid UTF-8 falls back to 1252 for the whole run: two characters.
    auto width = [&](const char* s, int n) { return LOWORD(GetTextExtent(utf8.dc, s, n)); };
    // The first two bytes are a valid UTF-8 pair, but the final 0xE9 lacks its continuation bytes,
    // so all three are read as 1252. Each byte alone is invalid UTF-8 as well, so the three single
    // widths use the same reading.
    EXPECT_EQ(width("\xC3\xA9\xE9", 3), width("\xC3", 1) + width("\xA9", 1) + width("\xE9", 1));
    // If the valid pair were still decoded as one character, the run would be as wide as two 0xE9
    // characters. Being wider shows that the pair was split.
    EXPECT_GT(LOWORD(GetTextExtent(utf8.dc, "\xC3\xA9\xE9", 3)),
              LOWORD(GetTextExtent(utf8.dc, "\xE9\xE9", 2)));
}

TEST(Text, TrademarkSignOfTheBannerIsAGlyph) {
    Canvas c(60, 30);
    // 0x99 is the trade-mark sign in Windows-1252, not a C1 control.
    EXPECT_GT(LOWORD(GetTextExtent(c.dc, "\x99", 1)), 0);
    TextOut(c.dc, 2, 2, "\x99", 1);
    EXPECT_GT(c.countNot(kWhite), 0);
}

TEST(Text, ExtentOfNothingIsZeroWide) {
    Canvas c(10, 10);
    DWORD e = GetTextExtent(c.dc, "", 0);
    EXPECT_EQ(LOWORD(e), 0);
    // The height belongs to the font, so it stays positive even without characters.
    EXPECT_GT(HIWORD(e), 0);
    // A null string gives zero width whatever count comes with it.
    EXPECT_EQ(GetTextExtent(c.dc, nullptr, 5) & 0xFFFF, 0u);
}

TEST(DrawText, CalcRectMatchesTheExtentAndDrawsNothing) {
    Canvas c(200, 60);
    RECT r{5, 5, 5, 5};
    // The count -1 means the string ends at its terminator. DT_CALCRECT resizes r instead of
    // drawing, and the single ampersand is a prefix that takes no width, hence the nine characters
    // of "Open File" below.
    int h = DrawText(c.dc, "Open &File", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(r.right - r.left, LOWORD(GetTextExtent(c.dc, "Open File", 9)));
    EXPECT_EQ(h, HIWORD(GetTextExtent(c.dc, "x", 1)));
    EXPECT_EQ(c.countNot(kWhite), 0);
}

TEST(DrawText, MnemonicIsUnderlinedAndDoubleAmpersandIsLiteral) {
    Canvas mn(200, 40), plain(200, 40);
    RECT r{0, 0, 200, 40};
    SetBkMode(mn.dc, TRANSPARENT);
    SetBkMode(plain.dc, TRANSPARENT);
    DrawText(mn.dc, "&File", -1, &r, DT_SINGLELINE);
    DrawText(plain.dc, "File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    TEXTMETRIC m;
    GetTextMetrics(mn.dc, &m);
    int fWidth = LOWORD(GetTextExtent(mn.dc, "F", 1));
    // The extra ink is a line under the F only, below the baseline.
    int extra = mn.countNot(kWhite) - plain.countNot(kWhite);
    // One pixel of slack allows a line slightly shorter than the advance of F.
    EXPECT_GE(extra, fWidth - 1);
    // Compares the area right of F from the baseline down, where an underline running on under the
    // other letters would add ink.
    EXPECT_EQ(mn.countNot(kWhite, RECT{fWidth + 1, m.tmAscent, 200, 40}),
              plain.countNot(kWhite, RECT{fWidth + 1, m.tmAscent, 200, 40}));
    RECT calc{0, 0, 0, 0};
    DrawText(mn.dc, "A&&B", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right, LOWORD(GetTextExtent(mn.dc, "A&B", 3)));
}

TEST(DrawText, AlignsRightAndCentresVertically) {
    Canvas c(200, 60, kGrey);
    // Narrower than the canvas, so aligning to the canvas edge instead of the rectangle would
    // fail. The five pixels of slack below allow for blank space beside the last glyph.
    RECT r{0, 0, 180, 60};
    SetBkMode(c.dc, TRANSPARENT);
    DrawText(c.dc, "Ctrl+O", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    RECT ink = c.inkBounds(kGrey);
    EXPECT_LE(ink.right, 180);
    EXPECT_GE(ink.right, 175);
    EXPECT_GT(ink.top, 15);
    EXPECT_LT(ink.bottom, 45);
}

TEST(DrawText, WordBreakWrapsAtBlanksAndLinesSplitOnNewlines) {
    Canvas c(200, 200);
    int lineHeight = HIWORD(GetTextExtent(c.dc, "x", 1));
    int oneWord = LOWORD(GetTextExtent(c.dc, "telnet session", 14));
    // Exactly as wide as two words, so four words need two lines, and the blank at the break must
    // not count towards the width. The height starts at zero because the call computes it.
    RECT narrow{0, 0, oneWord, 0};
    EXPECT_EQ(
        DrawText(c.dc, "telnet session telnet session", -1, &narrow, DT_WORDBREAK | DT_CALCRECT),
        2 * lineHeight);
    EXPECT_LE(narrow.right, oneWord);
    RECT lines{0, 0, 200, 0};
    // A carriage return with its newline is one break, so this is three lines and not four.
    EXPECT_EQ(DrawText(c.dc, "one\r\ntwo\nthree", -1, &lines, DT_CALCRECT), 3 * lineHeight);
    // A word wider than the rectangle stays whole on one line without DT_EDITCONTROL.
    RECT tiny{0, 0, 5, 0};
    EXPECT_EQ(DrawText(c.dc, "unbreakable", -1, &tiny, DT_WORDBREAK | DT_CALCRECT), lineHeight);
}

TEST(DrawText, ExpandsTabsToStops) {
    Canvas c(300, 30);
    TEXTMETRIC m;
    GetTextMetrics(c.dc, &m);
    RECT r{0, 0, 300, 30};
    DrawText(c.dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    // Stops are eight average widths apart. The "a" ends before the first one, so "b" starts at 8
    // * tmAveCharWidth and its own width completes the right edge.
    EXPECT_EQ(r.right, 8 * m.tmAveCharWidth + LOWORD(GetTextExtent(c.dc, "b", 1)));
}

}  // namespace
}  // namespace win

namespace win {
namespace {

TEST(Text, CharactersTheFaceLacksComeFromAnotherInstalledFont) {
    // The snowman is in DejaVu, not in the metric-compatible face; an
    // unassigned code point is in no font and draws the missing-glyph box.
    test::Canvas snowman(60, 40), missing(60, 40);
    // Both canvases use one font, so a difference in pixels can only come from the characters.
    HFONT font = Arial(-20);
    SelectObject(snowman.dc, font);
    SelectObject(missing.dc, font);
    TextOut(snowman.dc, 2, 2, "\xE2\x98\x83", 3);
    TextOut(missing.dc, 2, 2, "\xCD\xB8", 2);
    EXPECT_GT(snowman.countNot(test::kWhite), 0);
    EXPECT_NE(snowman.surface.pixels, missing.surface.pixels);
    SelectObject(snowman.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(missing.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

}  // namespace
}  // namespace win
