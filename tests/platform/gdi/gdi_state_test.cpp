// The drawing subsystem's state: a reset deletes every handle it gave out,
// stock objects too, forgets the fonts it found, and the next use builds
// afresh.
#include "platform/gdi/gdi_state.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/icon_image.h"

namespace win {
namespace {

TEST(GdiState, AResetDeletesEveryHandleAndForgetsTheFonts) {
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    SelectObject(dc, font);
    TEXTMETRIC tm;
    // Measuring is what fills the matched and realized font tables. Without it they could be empty
    // already, and finding them empty after the reset would prove nothing.
    ASSERT_TRUE(GetTextMetrics(dc, &tm)) << "realizes the font";
    const HGDIOBJ stockBrush = GetStockObject(WHITE_BRUSH);
    gdi::IconImage image;
    image.width = image.height = 1;
    // One opaque black pixel, matching the 1x1 size; an image whose pixel count disagrees with its
    // size is refused.
    image.argb = {0xFF000000u};
    const HICON icon = gdi::CreateIconFromImage(image, false);
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(gdi::GdiSubsystem().matchedFonts.empty());
    ASSERT_FALSE(gdi::GdiSubsystem().realizedFonts.empty());

    gdi::ResetGdiState();

    // From here the old handles are used on purpose: GetObject reports 0 bytes, and the DC and
    // icon lookups fail as well.
    LOGFONT logical;
    EXPECT_EQ(GetObject(font, sizeof logical, &logical), 0) << "the font is deleted";
    EXPECT_FALSE(GetTextMetrics(dc, &tm)) << "the DC is deleted";
    EXPECT_EQ(gdi::FindIconImage(icon), nullptr);
    EXPECT_TRUE(gdi::GdiSubsystem().matchedFonts.empty());
    EXPECT_TRUE(gdi::GdiSubsystem().realizedFonts.empty());
    LOGBRUSH brush;
    EXPECT_EQ(GetObject(stockBrush, sizeof brush, &brush), 0) << "stock objects go too";
    // Asking again builds a new white brush, which must be complete and not merely a different
    // handle.
    const HGDIOBJ freshBrush = GetStockObject(WHITE_BRUSH);
    EXPECT_NE(freshBrush, stockBrush) << "an old handle never names a new object";
    ASSERT_EQ(GetObject(freshBrush, sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
    // No font is selected into this DC, so its metrics depend on the default font having been
    // built again after the reset.
    HDC fresh = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(GetTextMetrics(fresh, &tm)) << "a fresh DC holds the fresh System font";
    DeleteDC(fresh);
}

}  // namespace
}  // namespace win
