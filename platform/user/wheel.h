// The mouse wheel: WM_MOUSEWHEEL's high word of wParam is the turn, in
// multiples of WHEEL_DELTA per notch, positive away from the user. Windows
// that scroll by lines move kWheelScrollLines per notch, the desktop's usual
// setting.
#pragma once

#include "platform/base/types.h"

namespace win {

inline constexpr int WHEEL_DELTA = 120;
inline constexpr int kWheelScrollLines = 3;

// The signed turn a WM_MOUSEWHEEL carries.
int WheelDelta(WPARAM wParam);

// Lines to scroll for a turn of delta: positive toward the start (up),
// negative toward the end. A fine-grained wheel turns by less than a notch;
// what does not make a whole line yet waits in *rest for the next turn.
int WheelLines(int delta, int* rest);

}  // namespace win
