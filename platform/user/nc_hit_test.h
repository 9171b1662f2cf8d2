// Which part of a window a screen point is on (the WM_NCHITTEST answer of
// DefWindowProc).
#pragma once

#include "platform/user/window_record.h"

namespace win::user {

LRESULT HitTestWindow(Window* w, POINT screen);

}  // namespace win::user
