// Dialog units to pixels: a horizontal unit is a quarter of the dialog font's
// average character width, a vertical unit an eighth of its height, so a
// layout follows its font.
#pragma once

#include "platform/base/types.h"

namespace win::dialogs {

struct BaseUnits {
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels
};

// Rounds to the nearest pixel, as the original's MulDiv does.
int HorizontalUnitsToPixels(int units, BaseUnits base);
int VerticalUnitsToPixels(int units, BaseUnits base);
RECT DialogUnitsToPixels(const RECT& units, BaseUnits base);

}  // namespace win::dialogs
