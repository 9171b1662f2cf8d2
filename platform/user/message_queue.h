// The program's message queue, in the order the original platform keeps:
// posted messages, then input, then WM_QUIT, then WM_PAINT, then WM_TIMER.
#pragma once

#include "platform/user/user.h"

namespace win::user {

struct MessageFilter {
    HWND hwnd = nullptr;  // null: any window (and thread messages)
    UINT minimum = 0;
    UINT maximum = 0;
    bool matches(const MSG& msg) const;
};

// One step of retrieval: the next message that passes the filter, if any.
bool FetchMessage(MSG* msg, const MessageFilter& filter, bool remove);
// Messages are waiting (posted or input); paint and timers are not counted.
bool HasQueuedMessages();

bool TakePosted(MSG* msg, const MessageFilter& filter, bool remove);
void DiscardPostedFor(HWND hwnd);

// The composed screen changed since the last present: show it once.
void PresentIfChanged();

}  // namespace win::user
