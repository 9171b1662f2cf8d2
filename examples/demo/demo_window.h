// The demo's windows: a main window that paints text, the layer's standard
// icons and the program's own, and a marker where it was last clicked, with two child lines that
// show (as their window text, so scripts can read it) the last click or key
// and the text typed so far.
#pragma once

#include "platform/base/types.h"

namespace demo {

inline constexpr int kLastEventId = 101;
inline constexpr int kTypedTextId = 102;
// The marker painted at the last click, in client coordinates.
inline constexpr int kMarkerSize = 9;
inline constexpr win::COLORREF kMarkerColor = win::RGB(255, 0, 0);

bool RegisterDemoClasses(win::HINSTANCE instance);
win::HWND CreateDemoWindow(win::HINSTANCE instance, int showCommand);

}  // namespace demo
