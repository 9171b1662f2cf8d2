// The modal loop behind the layer's own mouse tracking (moving, sizing,
// caption boxes, scroll bars): the window holds the capture, mouse messages
// for it come back in screen coordinates, everything else is dispatched as
// usual so the program keeps painting.
#pragma once

#include <functional>

#include "platform/user/user.h"

namespace win::user {

struct CaptureTracking {
    // Return false to end the loop.
    std::function<bool(UINT message, POINT screen)> mouse;
    std::function<void()> tick;    // each elapse of the tracking timer, if set
    std::function<void()> cancel;  // Escape
    UINT tickMs = 0;
    UINT firstTickMs = 0;
};

void RunCaptureLoop(HWND hwnd, const CaptureTracking& tracking);

}  // namespace win::user
