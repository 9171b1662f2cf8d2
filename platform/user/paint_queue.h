// Invalid regions and the WM_PAINT they produce: one per window, for the
// union of what was invalidated, only when nothing else is queued.
#pragma once

#include "platform/user/message_queue.h"
#include "platform/user/window_record.h"

namespace win::user {

// rect in client coordinates; null: the whole client area. Children under
// the rectangle are invalidated with it, as they are painted over.
void InvalidateClient(Window* w, const RECT* rect, bool erase);
// The frame (non-client area) needs drawing again.
void InvalidateFrame(Window* w);
// The window's whole area in its parent is invalid (it moved or vanished).
void InvalidateAreaInParent(Window* w, RECT areaInParent);
bool TakePaintMessage(MSG* msg, const MessageFilter& filter);
bool HasPendingPaint();

}  // namespace win::user
