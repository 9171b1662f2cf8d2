// Mouse input becomes messages: the window under the pointer (or the
// capture) gets them, a press activates first, double clicks for classes
// that ask for them, the cursor shape through WM_SETCURSOR.
#pragma once

#include "platform/user/input_routing.h"

namespace win::user {

void ConvertMouseInput(const RawInput& in);

}  // namespace win::user
