// Host input waits in arrival order and becomes messages only when it is
// retrieved, so it reaches the window that is under the pointer (or holds
// the capture, or the focus) at that moment, as the original's system
// queue does.
#pragma once

#include <string>

#include "platform/base/host.h"
#include "platform/user/message_queue.h"

namespace win::user {

struct RawInput {
    enum class Kind { Mouse, Key, Text } kind = Kind::Mouse;
    host::MouseEvent mouse;
    UINT key = 0;
    bool down = false;
    std::string text;
    DWORD time = 0;
};

void QueueRawInput(RawInput input);
bool HasPendingInput();
bool TakeInputMessage(MSG* msg, const MessageFilter& filter, bool remove);
// For the converters: a message ready to be retrieved.
void QueueInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time);

}  // namespace win::user
