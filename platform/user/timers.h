// Timers: each one yields at most one waiting WM_TIMER, however late the
// program is, and only when nothing else is queued.
#pragma once

#include "platform/user/message_queue.h"

namespace win::user {

bool TakeTimerMessage(MSG* msg, const MessageFilter& filter, bool remove);
// Milliseconds until the next timer is due: 0 when one is due, -1 with none.
int MsUntilNextTimer();
void KillTimersOf(HWND hwnd);

}  // namespace win::user
