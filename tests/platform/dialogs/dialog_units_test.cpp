/*
 * Checks the conversion of dialog units to pixels, where a horizontal unit is a quarter of the
 * base width and a vertical one an eighth of the base height.
 */
#include "platform/dialogs/dialog_units.h"

#include <gtest/gtest.h>

namespace win::dialogs {
namespace {

TEST(DialogUnits, QuarterWidthAndEighthHeightRounded) {
    const BaseUnits base{7, 13};
    struct Case {
        int units, horizontal, vertical;
    };
    // Halves round away from zero: 4 vertical units give 6.5, so 7, and -4 give -7.
    const Case cases[] = {
        {0, 0, 0}, {4, 7, 7}, {8, 14, 13}, {204, 357, 332}, {1, 2, 2}, {-4, -7, -7}, {3, 5, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HorizontalUnitsToPixels(c.units, base), c.horizontal) << c.units;
        EXPECT_EQ(VerticalUnitsToPixels(c.units, base), c.vertical) << c.units;
    }
    const RECT r = DialogUnitsToPixels(RECT{5, 45, 150, 57}, base);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.top, 73);
    EXPECT_EQ(r.right, 263);
    EXPECT_EQ(r.bottom, 93);
}

}  // namespace
}  // namespace win::dialogs
