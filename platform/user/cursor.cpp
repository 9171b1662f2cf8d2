// The pointer: its position, the shape the host shows, the double-click time.
#include "platform/base/host.h"
#include "platform/resources/resources.h"
#include "platform/user/core_state.h"

namespace win {

// Returns the former cursor so a caller can put it back. An unchanged handle returns early and
// spares the host an update.
HCURSOR SetCursor(HCURSOR cursor) {
    user::CoreState& core = user::Core();
    HCURSOR previous = core.cursorHandle;
    if (cursor == previous)
        return previous;
    core.cursorHandle = cursor;
    host::CursorImage image;
    // A null cursor and a handle without an image end alike: the backend is given no image.
    if (cursor != nullptr && res::GetCursorImage(cursor, &image)) {
        host::CurrentBackend().setCursor(&image);
    } else {
        host::CurrentBackend().setCursor(nullptr);
    }
    return previous;
}

HCURSOR GetCursor() {
    return user::Core().cursorHandle;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr)
        return FALSE;
    *point = user::Core().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    // Only the stored position changes; it is not limited to the screen and the backend is not
    // told.
    user::Core().cursor = {x, y};
    return TRUE;
}

UINT GetDoubleClickTime() {
    return user::Core().doubleClickTime;
}

void SetDoubleClickTime(UINT ms) {
    // Zero restores the default of 500 ms.
    user::Core().doubleClickTime = ms == 0 ? 500 : ms;
}

}  // namespace win
