/*
 * Covers the life of icon handles and the way icons are drawn. Tests build a handle from a small
 * ARGB image, draw it on a canvas of a known colour and read the surface back. Handles are
 * counted: creation gives one use, RetainIcon adds another and DestroyIcon takes one away, except
 * for permanent icons.
 */
#include <gtest/gtest.h>

#include "platform/gdi/icon_image.h"
#include "tests/platform/gdi/canvas.h"

namespace win {
namespace {

using test::Canvas;

// A 4x4 icon: a red top row, transparent elsewhere except a blue corner.
gdi::IconImage SmallIcon() {
    gdi::IconImage image;
    image.width = 4;
    image.height = 4;
    image.argb.assign(16, 0);
    for (int x = 0; x < 4; ++x)
        image.argb[x] = 0xFFFF0000;
    // Pixels run row by row, so index 15 is 3 * 4 + 3, the bottom right corner.
    image.argb[15] = 0xFF0000FF;
    return image;
}

TEST(DrawIcon, DrawsOpaquePixelsAndLeavesTransparentOnesAlone) {
    HICON icon = gdi::CreateIconFromImage(SmallIcon(), false);
    ASSERT_NE(icon, nullptr);
    // The canvas origin is (1, 1), so an icon drawn at (2, 2) has its top left pixel at (3, 3) on
    // the surface and its blue corner at (6, 6).
    Canvas c(10, 10, 0x00FF00, POINT{1, 1});
    EXPECT_EQ(DrawIcon(c.dc, 2, 2, icon), TRUE);
    EXPECT_EQ(c.at(3, 3), 0xFF0000u);
    EXPECT_EQ(c.at(6, 3), 0xFF0000u);
    EXPECT_EQ(c.at(4, 4), 0x00FF00u);
    EXPECT_EQ(c.at(6, 6), 0x0000FFu);
    // Four red pixels and one blue; the eleven transparent ones leave the green alone.
    EXPECT_EQ(c.countNot(0x00FF00), 5);
    DestroyIcon(icon);
}

TEST(DrawIcon, ClipsAtTheSurfaceEdge) {
    HICON icon = gdi::CreateIconFromImage(SmallIcon(), false);
    Canvas c(3, 3, 0x00FF00);
    // The red row falls on y = -1 and the blue corner on (4, 2), both outside the 3x3 surface.
    // Drawing nothing visible still counts as success.
    EXPECT_EQ(DrawIcon(c.dc, 1, -1, icon), TRUE);
    EXPECT_EQ(c.countNot(0x00FF00), 0);
    // Now only the icon's pixel (3, 3) lands inside, at (0, 0).
    EXPECT_EQ(DrawIcon(c.dc, -3, -3, icon), TRUE);
    EXPECT_EQ(c.at(0, 0), 0x0000FFu);
    DestroyIcon(icon);
}

TEST(DestroyIcon, EachLoadWantsOneReleaseAndThenTheHandleIsStale) {
    HICON icon = gdi::CreateIconFromImage(SmallIcon(), false);
    // Two uses are now held. The first destroy leaves one and the icon still draws; the second
    // ends it, and later calls fail.
    EXPECT_TRUE(gdi::RetainIcon(icon));
    EXPECT_EQ(DestroyIcon(icon), TRUE);
    Canvas c(4, 4);
    EXPECT_EQ(DrawIcon(c.dc, 0, 0, icon), TRUE);
    EXPECT_EQ(DestroyIcon(icon), TRUE);
    EXPECT_EQ(DrawIcon(c.dc, 0, 0, icon), FALSE);
    EXPECT_EQ(DestroyIcon(icon), FALSE);
    EXPECT_FALSE(gdi::RetainIcon(icon));
    EXPECT_EQ(gdi::FindIconImage(icon), nullptr);
}

TEST(DestroyIcon, PermanentIconsStay) {
    HICON icon = gdi::CreateIconFromImage(SmallIcon(), true);
    EXPECT_EQ(DestroyIcon(icon), TRUE);
    // A cursor handle made from the icon goes the same way: success is reported and the image
    // stays.
    EXPECT_EQ(DestroyCursor(reinterpret_cast<HCURSOR>(icon)), TRUE);
    EXPECT_NE(gdi::FindIconImage(icon), nullptr);
}

TEST(CreateIcon, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    gdi::IconImage bad = SmallIcon();
    // Fifteen pixels are left for a 4x4 image.
    bad.argb.pop_back();
    EXPECT_EQ(gdi::CreateIconFromImage(bad, false), nullptr);
    EXPECT_EQ(gdi::CreateIconFromImage(gdi::IconImage{}, false), nullptr);
}

}  // namespace
}  // namespace win
