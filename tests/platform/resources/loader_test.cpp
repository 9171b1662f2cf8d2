/*
 * Loads icons, cursors, bitmaps, strings and text blocks from a registered test bundle and checks
 * the handles, pixels and bytes that come back. A non-null instance looks in the bundle, and a
 * null one gives the system's standard images. Program icons are shared and counted: each load
 * needs its own destroy, and one left over would upset the counts of a later test in the same
 * process. Standard images ignore a destroy and last until ResetResourceState, which also forgets
 * the bundle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/bitmap_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icon_image.h"
#include "platform/gdi/surface_dc.h"
#include "platform/resources/resource_state.h"
#include "platform/resources/resources.h"

// Declared outside namespace win, because the linker looks for the name in the global namespace.
void RegisterResourceTestBundle();

namespace win {
namespace {

// Points at no object; it only has to differ from null, which would ask for the system's images.
HINSTANCE Program() {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x10000));
}

class Loader : public testing::Test {
  protected:
    // Repeating this is harmless, and it brings the bundle back if an earlier test has reset the
    // state.
    void SetUp() override { RegisterResourceTestBundle(); }
};

TEST_F(Loader, IconsByIdAndByNameShareOneHandlePerResource) {
    HICON a = LoadIcon(Program(), MAKEINTRESOURCE(200));
    ASSERT_NE(a, nullptr);
    // "#200" is the id 200 written as text, so it finds the same resource. It still counts as a
    // second load.
    EXPECT_EQ(LoadIcon(Program(), "#200"), a);
    HICON named = LoadIcon(Program(), "GopherIcon");
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named, a);
    const gdi::IconImage* image = gdi::FindIconImage(a);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    // Pixels are stored row by row as alpha, red, green, blue. With a width of 4, index 0 is the
    // opaque red corner, index 5 is column 1 of row 1 and transparent, and index 15 is the opaque
    // blue last pixel.
    EXPECT_EQ(image->argb[0], 0xFFFF0000u);
    EXPECT_EQ(image->argb[5], 0u);
    EXPECT_EQ(image->argb[15], 0xFF0000FFu);
    // Two loads of 200 above: the icon lives until the second release.
    EXPECT_EQ(DestroyIcon(a), TRUE);
    EXPECT_NE(gdi::FindIconImage(a), nullptr);
    EXPECT_EQ(DestroyIcon(a), TRUE);
    EXPECT_EQ(gdi::FindIconImage(a), nullptr);
    // The last release really ended the icon, so this load makes a new handle and does not revive
    // the old one.
    HICON reloaded = LoadIcon(Program(), MAKEINTRESOURCE(200));
    EXPECT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, a);
    DestroyIcon(reloaded);
    DestroyIcon(named);
}

TEST_F(Loader, IconDrawsWithTransparency) {
    HICON icon = LoadIcon(Program(), MAKEINTRESOURCE(200));
    Surface s(6, 6, 0x00FF00);
    HDC dc = gdi::CreateSurfaceDC(&s, POINT{0, 0}, RECT{0, 0, 6, 6});
    DrawIcon(dc, 1, 1, icon);
    // The icon starts at (1, 1), so surface pixel (2, 2) is icon pixel (1, 1). That one is
    // transparent and leaves the green background; (4, 4) is the blue corner (3, 3).
    EXPECT_EQ(s.at(1, 1), 0xFF0000u);
    EXPECT_EQ(s.at(2, 2), 0x00FF00u);
    EXPECT_EQ(s.at(4, 4), 0x0000FFu);
    // The DC was given the address of s, so it is destroyed while s still exists.
    gdi::DestroySurfaceDC(dc);
    DestroyIcon(icon);
}

TEST_F(Loader, UnknownResourcesAndWrongKindsGiveNull) {
    EXPECT_EQ(LoadIcon(Program(), MAKEINTRESOURCE(201)), nullptr);
    // 3000 exists, but as a cursor, just as 200 below exists as an icon and not a bitmap. The type
    // and the id must both match.
    EXPECT_EQ(LoadIcon(Program(), MAKEINTRESOURCE(3000)), nullptr);
    EXPECT_EQ(LoadIcon(Program(), "NoSuchIcon"), nullptr);
    EXPECT_EQ(LoadIcon(Program(), nullptr), nullptr);
    EXPECT_EQ(LoadBitmap(Program(), MAKEINTRESOURCE(200)), nullptr);
    // The program's icons are not the system's.
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(200)), nullptr);
}

TEST_F(Loader, CursorKeepsItsHotspotForTheHost) {
    HCURSOR cursor = LoadCursor(Program(), MAKEINTRESOURCE(3000));
    ASSERT_NE(cursor, nullptr);
    host::CursorImage image;
    ASSERT_TRUE(res::GetCursorImage(cursor, &image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.hotX, 1);
    EXPECT_EQ(image.hotY, 2);
    EXPECT_EQ(image.argb[0], 0xFF000000u);
    EXPECT_EQ(image.argb[1], 0u);
    EXPECT_EQ(DestroyCursor(cursor), TRUE);
    // The cursor was loaded once, so one destroy ends it and the lookup fails.
    EXPECT_FALSE(res::GetCursorImage(cursor, &image));
}

TEST_F(Loader, StandardCursorsAndIconsExistAndStay) {
    for (LPCSTR id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON,
                      IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS}) {
        HCURSOR c = LoadCursor(nullptr, id);
        ASSERT_NE(c, nullptr) << reinterpret_cast<std::uintptr_t>(id);
        host::CursorImage image;
        ASSERT_TRUE(res::GetCursorImage(c, &image));
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.height, 32);
        // The top byte is the alpha, so this counts the pixels that show. A blank image of the
        // right size would fail.
        EXPECT_GT(std::count_if(image.argb.begin(), image.argb.end(),
                                [](std::uint32_t p) { return p >> 24; }),
                  10);
        // Reports success but leaves the cursor alone: the next load returns the same handle.
        EXPECT_EQ(DestroyCursor(c), TRUE);
        EXPECT_EQ(LoadCursor(nullptr, id), c);
    }
    host::CursorImage arrow;
    res::GetCursorImage(LoadCursor(nullptr, IDC_ARROW), &arrow);
    EXPECT_EQ(arrow.hotX, 0);
    EXPECT_EQ(arrow.hotY, 0);
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIcon(nullptr, id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(gdi::FindIconImage(icon)->width, 32);
    }
    EXPECT_NE(LoadIcon(nullptr, IDI_HAND), LoadIcon(nullptr, IDI_QUESTION));
}

// Unlike icons, two loads give two handles, and each has to be deleted by itself.
TEST_F(Loader, BitmapIsANewObjectEachTime) {
    HBITMAP a = LoadBitmap(Program(), MAKEINTRESOURCE(100));
    HBITMAP b = LoadBitmap(Program(), MAKEINTRESOURCE(100));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    BITMAP bm;
    GetObject(a, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 2);
    const Surface* pixels = gdi::FindBitmapSurface(a);
    // Surface pixels carry no alpha byte, unlike the icon and cursor images above.
    EXPECT_EQ(pixels->at(0, 0), 0x123456u);
    EXPECT_EQ(pixels->at(1, 0), 0xABCDEFu);
    EXPECT_EQ(pixels->at(4, 0), 0xFFFFFFu);
    EXPECT_EQ(DeleteObject(a), TRUE);
    EXPECT_EQ(DeleteObject(b), TRUE);
}

TEST_F(Loader, StringsAreCutToTheBuffer) {
    char buffer[64];
    // The result counts characters without the closing null: 8 + 1 + 5 + 1 + 2 + 1 + 5 = 23.
    EXPECT_EQ(LoadString(Program(), 16, buffer, sizeof buffer), 23);
    EXPECT_STREQ(buffer, "Bookmark added to lists");
    char small[9];
    // Nine bytes hold eight characters and the null, and the result is the number copied, not the
    // full length.
    EXPECT_EQ(LoadString(Program(), 16, small, sizeof small), 8);
    EXPECT_STREQ(small, "Bookmark");
    char one[1] = {'x'};
    // One byte has room only for the null, so the result is 0 but the buffer is still written.
    EXPECT_EQ(LoadString(Program(), 16, one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(LoadString(Program(), 16, buffer, 0), 0);
    EXPECT_EQ(LoadString(Program(), 16, nullptr, 10), 0);
    // A missing string also empties the buffer, so text from an earlier load does not linger.
    EXPECT_EQ(LoadString(Program(), 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // The character after 8 is the single byte DF. The expected literal is split because a hex
    // escape takes in every hex digit that follows, and "a3" would be read as part of it.
    LoadString(Program(), 20, buffer, sizeof buffer);
    EXPECT_STREQ(buffer,
                 "v0.8\xDF"
                 "a3");
    LoadString(Program(), 18, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Tunnelix\x99  (c) the makers");
    // Escapes in a string resource are decoded: this holds a real tab and plain quotes.
    LoadString(Program(), 21, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "tab\there \"quoted\" A");
}

TEST_F(Loader, BlocksAreKeptAsTextWithTheirLines) {
    std::size_t length = 0;
    const char* menu = res::FindResourceText("MENU", 505, &length);
    ASSERT_NE(menu, nullptr);
    // Block text is left raw. The indentation stays, and the tab escape is still a backslash and a
    // 't', unlike in the string above.
    EXPECT_EQ(std::string(menu, length),
              "    POPUP \"&File\"\n        MENUITEM \"&Open\\tEnter\", 306\n    END\n");
    res::ResourceText text;
    ASSERT_TRUE(res::FindResource("MENU", MAKEINTRESOURCE(505), &text));
    // The script's name and line travel with the text, so a position inside the block can be
    // traced back to the script.
    EXPECT_EQ(text.firstLine, 17);
    EXPECT_STREQ(text.scriptName, "tests/platform/resources/fixtures/test.rc");
    const char* dialog = res::FindResourceTextByName("DIALOG", "About", &length);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog, length), "caption \"About\"\n");
    EXPECT_EQ(res::FindResourceText("MENU", 506, &length), nullptr);
    EXPECT_EQ(res::FindResourceText("DIALOG", 505, &length), nullptr);
    EXPECT_EQ(res::FindResourceText("MENU", -1, &length), nullptr);
}

TEST_F(Loader, FileEntriesOfOtherTypesGiveTheirBytes) {
    std::size_t length = 0;
    const char* help = res::FindResourceText("HELP", 1, &length);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(std::string(help, length), "Topic one\nTopic two\n");
}

TEST_F(Loader, RegisteringAgainChangesNothing) {
    RegisterResourceTestBundle();
    // Eight bytes leave room for seven characters, so 7 shows the string is still found and cut as
    // usual.
    char buffer[8];
    EXPECT_EQ(LoadString(Program(), 16, buffer, sizeof buffer), 7);
}

// A reset forgets the bundles and destroys the standard cursors, which
// come back as new handles on the next load.
TEST_F(Loader, AResetForgetsTheBundlesAndDestroysTheStandardImages) {
    char buffer[64];
    // Shows the bundle is present beforehand; otherwise the 0 after the reset would prove nothing.
    ASSERT_GT(LoadString(Program(), 16, buffer, sizeof buffer), 0);
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(gdi::FindIconImage(reinterpret_cast<HICON>(arrow)), nullptr);
    HICON program = LoadIcon(Program(), MAKEINTRESOURCE(200));
    ASSERT_NE(program, nullptr);

    res::ResetResourceState();

    EXPECT_EQ(LoadString(Program(), 16, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadIcon(Program(), MAKEINTRESOURCE(200)), nullptr);
    // A standard handle kept across a reset is dead and has to be loaded again.
    EXPECT_EQ(gdi::FindIconImage(reinterpret_cast<HICON>(arrow)), nullptr);
    EXPECT_NE(gdi::FindIconImage(program), nullptr) << "the program's load is its own";
    HCURSOR fresh = LoadCursor(nullptr, IDC_ARROW);
    EXPECT_NE(gdi::FindIconImage(reinterpret_cast<HICON>(fresh)), nullptr);
    EXPECT_NE(fresh, arrow);
    RegisterResourceTestBundle();
    EXPECT_GT(LoadString(Program(), 16, buffer, sizeof buffer), 0);
    HICON reloaded = LoadIcon(Program(), MAKEINTRESOURCE(200));
    // The old icon is still alive here, yet it is not shared: the load count does not carry over a
    // reset, so each handle below is destroyed separately.
    EXPECT_NE(reloaded, program) << "a fresh load, not the old";
    EXPECT_EQ(DestroyIcon(reloaded), TRUE);
    EXPECT_EQ(DestroyIcon(program), TRUE);
}

}  // namespace
}  // namespace win
