// Draws the non-client parts of windows: frames, captions with the system
// menu box and the minimise and maximise boxes, the menu bar (through the
// menu library's hook) and the scroll bars.
#pragma once

#include "platform/user/window_record.h"

namespace win::user {

void PaintFrame(Window* w);
// Every shown window whose frame is marked dirty.
void PaintDirtyFrames();
void PaintScrollBars(Window* w, HDC windowDC);

}  // namespace win::user
