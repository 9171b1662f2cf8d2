// What an X server actually shows: the root window read back as pixels, so
// a test sees the SDL2 presenter's output and not only the layer's own.
#pragma once

#include <string>

#include "platform/base/surface.h"

namespace e2e {

bool CaptureXScreen(const std::string& display, win::Surface* screen);

}  // namespace e2e
