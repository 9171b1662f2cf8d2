/*
 * Handles at most one queued message without waiting; FALSE on an empty queue ends RunHook's loop.
 */
#include "platform/sockets/default_blocking_hook.h"

#include "platform/user/user.h"

namespace win::sockets {

BOOL DefaultBlockingHook() {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return FALSE;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return TRUE;
}

}  // namespace win::sockets
