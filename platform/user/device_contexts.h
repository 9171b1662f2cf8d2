// Device contexts on windows: each draws into the top-level window's backing
// surface, with its origin at the window's client (or window) corner and
// its output clipped to what the ancestors leave visible.
#pragma once

#include "platform/user/window_record.h"

namespace win::user {

// clip, when given, further limits output (client coordinates).
HDC AcquireClientDC(Window* w, const RECT* clip);
HDC AcquireWindowDC(Window* w);
void ReleaseAcquiredDC(HDC dc);
// A window is going away: DCs still pointing at its surface are pointed
// at an empty one, and its own DC is destroyed.
void ForgetWindowDCs(Window* w);

}  // namespace win::user
