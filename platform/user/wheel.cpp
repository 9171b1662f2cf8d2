/*
 * Turns wheel movement into whole scroll lines, the caller keeping the remainder between calls.
 */
#include "platform/user/wheel.h"

#include <cstdint>

namespace win {

int WheelDelta(WPARAM wParam) {
    return static_cast<std::int16_t>(HIWORD(wParam));
}

int WheelLines(int delta, int* rest) {
    // From a rest of 0, delta 50 gives 150: one line, with 30 left over.
    const int turned = *rest + delta * kWheelScrollLines;
    *rest = turned % WHEEL_DELTA;
    return turned / WHEEL_DELTA;
}

}  // namespace win
