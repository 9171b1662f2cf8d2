/*
 * Picks the program's next message and keeps what is posted. FetchMessage tries five sources in
 * turn and stops at the first that yields a message. Posted messages sit in a list in
 * UserSubsystem, while a quit request is a flag and a code beside that list, turned into WM_QUIT
 * only at retrieval. A message handed out, even by a peek, also sets the position and time that
 * GetMessagePos and GetMessageTime return.
 */
#include "platform/user/message_queue.h"

#include <deque>

#include "platform/user/core_state.h"
#include "platform/user/input_routing.h"
#include "platform/user/paint_queue.h"
#include "platform/user/timers.h"
#include "platform/user/user_state.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// Beyond this a runaway poster is refused rather than allowed to eat memory.
constexpr std::size_t kMaxPosted = 1 << 20;

PostedQueue& posted() {
    return UserSubsystem().posted;
}

// No filter is consulted, so WM_QUIT also reaches a loop that asks for one window or a narrow
// range. Since quit is a flag, two PostQuitMessage calls before retrieval give one WM_QUIT, with
// the later code.
bool takeQuit(MSG* msg, bool remove) {
    PostedQueue& q = posted();
    if (!q.quitPosted)
        return false;
    *msg = {};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(q.quitCode);
    msg->time = GetTickCount();
    msg->pt = Core().cursor;
    if (remove)
        q.quitPosted = false;
    return true;
}

void stamp(const MSG& msg) {
    Core().lastMessagePos =
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(msg.pt.x), static_cast<WORD>(msg.pt.y)));
    Core().lastMessageTime = msg.time;
}

}  // namespace

bool MessageFilter::matches(const MSG& msg) const {
    if (hwnd != nullptr) {
        Window* want = FindWindowRecord(hwnd);
        if (!IsDescendant(want, FindWindowRecord(msg.hwnd)))
            return false;
    }
    // Both bounds zero mean no range at all; a minimum of 0x100 with a maximum of 0 matches
    // nothing.
    if (minimum == 0 && maximum == 0)
        return true;
    return msg.message >= minimum && msg.message <= maximum;
}

bool TakePosted(MSG* msg, const MessageFilter& filter, bool remove) {
    auto& q = posted().messages;
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!filter.matches(*it))
            continue;
        *msg = *it;
        // erase invalidates the iterator, so the loop must not go on after it.
        if (remove)
            q.erase(it);
        return true;
    }
    return false;
}

void DiscardPostedFor(HWND hwnd) {
    auto& q = posted().messages;
    std::erase_if(q, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

bool HasQueuedMessages() {
    return !posted().messages.empty() || HasPendingInput();
}

bool FetchMessage(MSG* msg, const MessageFilter& filter, bool remove) {
    // The order of this || chain is the priority: a later source is not asked once an earlier one
    // has answered.
    bool found = TakePosted(msg, filter, remove) || TakeInputMessage(msg, filter, remove) ||
                 takeQuit(msg, remove) || TakePaintMessage(msg, filter) ||
                 TakeTimerMessage(msg, filter, remove);
    if (found)
        stamp(*msg);
    if (found && remove)
        ++Core().messagesTaken;
    return found;
}

}  // namespace win::user

namespace win {

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != nullptr && user::FindWindowRecord(hwnd) == nullptr)
        return FALSE;
    auto& q = user::posted().messages;
    if (q.size() >= user::kMaxPosted)
        return FALSE;
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = user::Core().cursor;
    q.push_back(msg);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    user::posted().quitPosted = true;
    user::posted().quitCode = exitCode;
}

DWORD GetMessagePos() {
    return user::Core().lastMessagePos;
}
DWORD GetMessageTime() {
    return user::Core().lastMessageTime;
}

}  // namespace win
