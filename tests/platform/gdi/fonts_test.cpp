/*
 * Checks font creation, text metrics and the list of family names through the GDI calls. MakeFont
 * turns a face, height, weight and italic flag into a handle; MetricsOf and WidthOf then select it
 * into a small canvas DC, measure, and put the previous font back. That restoring lets a test
 * delete its fonts without further clean-up, while a test that selects a font itself must put a
 * stock font back first. Many expectations are relations between values or ranges, not exact pixel
 * sizes.
 */
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/font_families.h"
#include "tests/platform/gdi/canvas.h"

namespace win {
namespace {

using test::Canvas;

HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL, BYTE italic = 0) {
    LOGFONT f;
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfItalic = italic;
    std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&f);
}

// The previous font goes back before returning, so the DC no longer holds the measured font and
// the caller may delete it at once.
TEXTMETRIC MetricsOf(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC m;
    GetTextMetrics(dc, &m);
    SelectObject(dc, old);
    return m;
}

// GetTextExtent packs the width in the low word and the height in the high word, so only the low
// word is kept. The length passed is a count of bytes up to the terminator.
int WidthOf(HDC dc, HFONT font, const char* text) {
    HGDIOBJ old = SelectObject(dc, font);
    DWORD extent = GetTextExtent(dc, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc, old);
    return LOWORD(extent);
}

struct FontCase {
    const char* face;
    int height;
};

class MappedFonts : public testing::TestWithParam<FontCase> {};

TEST_P(MappedFonts, HaveSaneMetrics) {
    Canvas c(10, 10);
    FontCase fc = GetParam();
    HFONT normal = MakeFont(fc.face, fc.height);
    HFONT bold = MakeFont(fc.face, fc.height, FW_BOLD);
    TEXTMETRIC m = MetricsOf(c.dc, normal);
    TEXTMETRIC b = MetricsOf(c.dc, bold);
    // The sign of the height decides what was asked for. With -11, cell height less internal
    // leading must be exactly 11.
    if (fc.height < 0) {
        // A negative height is the character height: the cell minus internal leading.
        EXPECT_EQ(m.tmHeight - m.tmInternalLeading, -fc.height);
    } else {
        // A positive height asks for the whole cell, leading included, and one pixel of rounding
        // is allowed: a request for 20 may report 19 to 21.
        EXPECT_NEAR(m.tmHeight, fc.height, 1);
    }
    // Ascent and descent must add up to the cell with nothing left over; external leading lies
    // outside it and is checked apart.
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
    EXPECT_GT(m.tmAscent, m.tmDescent);
    EXPECT_GE(m.tmExternalLeading, 0);
    EXPECT_GT(m.tmAveCharWidth, 0);
    EXPECT_LT(m.tmAveCharWidth, m.tmHeight);
    EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
    // Equality is allowed because bold need not be wider: System reports bold even when normal is
    // asked, and a fixed-pitch face can keep its width.
    EXPECT_GE(b.tmAveCharWidth, m.tmAveCharWidth);
    EXPECT_GE(WidthOf(c.dc, bold, "Gopher directory"), WidthOf(c.dc, normal, "Gopher directory"));
    EXPECT_EQ(b.tmWeight, FW_BOLD);
    DeleteObject(normal);
    DeleteObject(bold);
}

// Negative and positive heights are both present, so both branches of the height check run. The
// last face is an unknown name, which must still give a usable font that meets the same relations.
INSTANTIATE_TEST_SUITE_P(ClassicFaces, MappedFonts,
                         testing::Values(FontCase{"MS Sans Serif", -11}, FontCase{"Helvetica", -13},
                                         FontCase{"Arial", -13}, FontCase{"Times", -14},
                                         FontCase{"Times New Roman", -11}, FontCase{"Courier", -10},
                                         FontCase{"System", -17}, FontCase{"Arial", 20},
                                         FontCase{"Times New Roman", 16},
                                         FontCase{"No Such Face", -12}));

TEST(Fonts, CourierIsFixedPitchAndSansIsNot) {
    Canvas c(10, 10);
    HFONT courier = MakeFont("Courier", -12);
    HFONT sans = MakeFont("MS Sans Serif", -12);
    // Four narrow letters against four wide ones: equal extents show one advance for both, while
    // the proportional face must differ.
    EXPECT_EQ(WidthOf(c.dc, courier, "iiii"), WidthOf(c.dc, courier, "WWWW"));
    EXPECT_LT(WidthOf(c.dc, sans, "iiii"), WidthOf(c.dc, sans, "WWWW"));
    // The original's inverted bit: set means variable pitch.
    EXPECT_EQ(MetricsOf(c.dc, courier).tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_NE(MetricsOf(c.dc, sans).tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    // With a single advance for the characters, the average width is also the width of one letter.
    EXPECT_EQ(MetricsOf(c.dc, courier).tmAveCharWidth, WidthOf(c.dc, courier, "x"));
    DeleteObject(courier);
    DeleteObject(sans);
}

TEST(Fonts, SystemIsBoldWhateverTheWeightAsked) {
    Canvas c(10, 10);
    HFONT system = MakeFont("System", -17, FW_NORMAL);
    EXPECT_EQ(MetricsOf(c.dc, system).tmWeight, FW_BOLD);
    DeleteObject(system);
    // Nothing is selected here, so these metrics come from the font the DC started with.
    TEXTMETRIC stock;
    GetTextMetrics(c.dc, &stock);  // a new DC holds SYSTEM_FONT
    EXPECT_EQ(stock.tmWeight, FW_BOLD);
    EXPECT_NEAR(stock.tmHeight, 16, 1);
}

TEST(Fonts, LargerHeightGivesLargerFontAndRowsGrow) {
    Canvas c(10, 10);
    HFONT small = MakeFont("Arial", -12);
    HFONT large = MakeFont("Arial", -40);
    TEXTMETRIC s = MetricsOf(c.dc, small), l = MetricsOf(c.dc, large);
    // At -40 the characters alone take 40 pixels, so the row height, cell plus external leading,
    // must clear 34.
    EXPECT_GT(l.tmHeight + l.tmExternalLeading, 32 + 2);
    // The request is more than three times as large, so asking only for more than double leaves
    // room for rounding of the averages.
    EXPECT_GT(l.tmAveCharWidth, s.tmAveCharWidth * 2);
    DeleteObject(small);
    DeleteObject(large);
}

TEST(Fonts, AttributesAreReportedAndFaceNameKept) {
    Canvas c(10, 10);
    LOGFONT f;
    f.lfHeight = -14;
    f.lfItalic = 1;
    f.lfUnderline = 1;
    std::strcpy(f.lfFaceName, "Times New Roman");
    HFONT font = CreateFontIndirect(&f);
    SelectObject(c.dc, font);
    TEXTMETRIC m;
    GetTextMetrics(c.dc, &m);
    EXPECT_EQ(m.tmItalic, 1);
    EXPECT_EQ(m.tmUnderlined, 1);
    // Eight bytes hold seven characters and the terminator. The name is cut to fit, and the
    // returned 7 leaves the terminator out.
    char face[8];
    EXPECT_EQ(GetTextFace(c.dc, sizeof face, face), 7);
    EXPECT_STREQ(face, "Times N");
    // GetObject returns the request as it was made: the height keeps its sign and the name is
    // whole, unlike the cut copy above.
    LOGFONT back;
    EXPECT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -14);
    EXPECT_STREQ(back.lfFaceName, "Times New Roman");
    // The font is still selected, so a stock font has to take its place before the delete can
    // succeed.
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST(Fonts, RequestedAverageWidthStretchesText) {
    Canvas c(10, 10);
    HFONT natural = MakeFont("Arial", -14);
    LOGFONT f;
    f.lfHeight = -14;
    // The width is taken from the natural font. If that averages 7, the request is 14 and the
    // metrics must report exactly 14.
    f.lfWidth = MetricsOf(c.dc, natural).tmAveCharWidth * 2;
    std::strcpy(f.lfFaceName, "Arial");
    HFONT wide = CreateFontIndirect(&f);
    EXPECT_EQ(MetricsOf(c.dc, wide).tmAveCharWidth, f.lfWidth);
    // Measured text must widen too, not just the reported average. The bound is one and a half
    // times in whole numbers: a natural 41 gives 61.
    EXPECT_GT(WidthOf(c.dc, wide, "gopher"), WidthOf(c.dc, natural, "gopher") * 3 / 2);
    DeleteObject(natural);
    DeleteObject(wide);
}

TEST(Fonts, AbsurdHeightsAreSafe) {
    Canvas c(10, 10);
    // Both signs are tried at both extremes. Whatever is asked, the cell must stay between 1 and
    // 1024 pixels.
    for (int h : {-100000, 100000, -1, 1}) {
        HFONT f = MakeFont("Arial", h);
        TEXTMETRIC m = MetricsOf(c.dc, f);
        EXPECT_GT(m.tmHeight, 0) << h;
        EXPECT_LE(m.tmHeight, 1024) << h;
        DeleteObject(f);
    }
}

// The font dialog's list: the classic names beside the installed families,
// each once whatever its case, in order without regard to case.
TEST(Fonts, FamilyNamesHoldTheClassicNamesAndTheInstalledFamiliesOnce) {
    const std::vector<std::string> names = gdi::FontFamilyNames();
    for (const char* face : {"MS Sans Serif", "Helv", "Courier", "Times New Roman", "System",
                             "Liberation Sans", "DejaVu Sans Mono"}) {
        // This count compares case exactly, so it also fixes the spelling of the names; duplicates
        // differing in case are caught by the loop below.
        EXPECT_EQ(std::count(names.begin(), names.end(), face), 1) << face;
    }
    // Strictly less, not less or equal: this proves the order and the absence of duplicates
    // together, since two spellings differing only in case would compare as 0. Starting at 1 keeps
    // names[i - 1] in range.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0) << names[i];
}

}  // namespace
}  // namespace win
