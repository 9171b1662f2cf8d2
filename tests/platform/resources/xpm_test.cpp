/*
 * Checks ParseXpm, which reads XPM text into ARGB pixels with an optional hotspot, and
 * UsesOnlyVgaColors, which looks for colours outside the VGA palette in the result. Good images
 * are compared pixel by pixel, and a table of bad ones by error line and message.
 */
#include "platform/resources/xpm.h"

#include <gtest/gtest.h>

namespace win::res {
namespace {

// Uses two characters per pixel, so "kkwwgg" is three pixels and not six, and puts comments
// between the strings, which the reader must pass over.
TEST(Xpm, ReadsSizeColoursPixelsAndHotspot) {
    const char* text =
        "/* XPM */\n"
        "static char *c[] = {\n"
        "/* columns rows colors chars-per-pixel x_hot y_hot */\n"
        "\"3 2 4 2 2 1\",\n"
        "\"..  c None\",\n"
        "\"kk c #000000\",\n"
        "\"ww c white m white\",\n"
        "\"gg s grey c #808\",\n"
        "/* pixels */\n"
        "\"kkwwgg\",\n"
        "\"....kk\"\n"
        "};\n";
    XpmImage image;
    XpmError error;
    ASSERT_TRUE(ParseXpm(text, &image, &error)) << error.line << ": " << error.message;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_TRUE(image.hasHotspot);
    EXPECT_EQ(image.hotX, 2);
    EXPECT_EQ(image.hotY, 1);
    EXPECT_EQ(image.argb[0], 0xFF000000u);
    EXPECT_EQ(image.argb[1], 0xFFFFFFFFu);
    // Each digit of the short form is doubled, so #808 becomes 880088; the "s grey" before it is a
    // symbolic name and must not be taken as the colour.
    EXPECT_EQ(image.argb[2], 0xFF880088u);
    // Index 3 is the first pixel of the second row, as rows of 3 follow each other without
    // padding. None gives zero in all four channels.
    EXPECT_EQ(image.argb[3], 0u);
    EXPECT_EQ(image.argb[5], 0xFF000000u);
    EXPECT_TRUE(UsesOnlyVgaColors(image, nullptr) == false);
}

TEST(Xpm, VgaPaletteCheck) {
    XpmImage image;
    // The C declaration around the strings is not needed; quoted strings alone are enough.
    ASSERT_TRUE(ParseXpm("\"2 1 2 1\" \"a c #C0C0C0\" \"b c navy\" \"ab\"", &image, nullptr));
    EXPECT_TRUE(UsesOnlyVgaColors(image, nullptr));
    ASSERT_TRUE(ParseXpm("\"2 1 2 1\" \"a c #C0C0C1\" \"b c None\" \"ab\"", &image, nullptr));
    std::uint32_t offending = 0;
    EXPECT_FALSE(UsesOnlyVgaColors(image, &offending));
    // The reported colour has no alpha byte: C0C0C1, not FFC0C0C1. It differs from the palette's
    // C0C0C0 by one, so near matches do not pass.
    EXPECT_EQ(offending, 0xC0C0C1u);
}

struct BadXpm {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

class InvalidXpm : public testing::TestWithParam<BadXpm> {};

TEST_P(InvalidXpm, FailsWithTheLineAndAReason) {
    XpmImage image;
    XpmError error;
    EXPECT_FALSE(ParseXpm(GetParam().text, &image, &error));
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidXpm,
    testing::Values(
        BadXpm{"NoStrings", "nothing here", 1, "no XPM data"},
        BadXpm{"BadValues", "\"2 x 1 1\"", 1, "values line"},
        BadXpm{"HugeImage", "\"100000 1 1 1\"", 1, "values line"},
        BadXpm{"HotspotOutside", "\"2 2 1 1 5 0\"", 1, "hotspot"},
        BadXpm{"MissingRows", "\"2 2 1 1\"\n\"a c red\"\n\"aa\"", 3, "fewer"},
        BadXpm{"UnknownColour", "\"1 1 1 1\"\n\"a c mauve\"\n\"a\"", 2, "unknown colour"},
        BadXpm{"BadHex", "\"1 1 1 1\"\n\"a c #12345\"\n\"a\"", 2, "unknown colour"},
        BadXpm{"ColourWithoutValue", "\"1 1 1 1\"\n\"a c\"\n\"a\"", 2, "bad colour line"},
        BadXpm{"ColourTwice", "\"1 1 2 1\"\n\"a c red\"\n\"a c blue\"\n\"a\"", 3, "twice"},
        BadXpm{"ShortRow", "\"3 1 1 1\"\n\"a c red\"\n\"aa\"", 3, "expected 3"},
        BadXpm{"UnknownPixel", "\"2 1 1 1\"\n\"a c red\"\n\"ab\"", 3, "not in the colour table"},
        BadXpm{"UnterminatedComment", "\"1 1 1 1\" /* open", 1, "unterminated comment"},
        BadXpm{"UnterminatedString", "\"1 1 1 1", 1, "unterminated string"}),
    [](const testing::TestParamInfo<BadXpm>& info) { return info.param.name; });

}  // namespace
}  // namespace win::res
