/*
 * Scales dialog units by the font's base size, over 4 across and 8 down; a rectangle has its four
 * edges converted one by one.
 */
#include "platform/dialogs/dialog_units.h"

namespace win::dialogs {

namespace {

// a * b / c rounded half away from zero.
int MulDivRounded(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Half takes the product's sign: 3 units at base 6 give (18 + 2) / 4 = 5, and -3 units give
    // -5.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int HorizontalUnitsToPixels(int units, BaseUnits base) {
    return MulDivRounded(units, base.x, 4);
}

int VerticalUnitsToPixels(int units, BaseUnits base) {
    return MulDivRounded(units, base.y, 8);
}

RECT DialogUnitsToPixels(const RECT& units, BaseUnits base) {
    return RECT{HorizontalUnitsToPixels(units.left, base), VerticalUnitsToPixels(units.top, base),
                HorizontalUnitsToPixels(units.right, base),
                VerticalUnitsToPixels(units.bottom, base)};
}

}  // namespace win::dialogs
