/*
 * Turns host input into window messages as late as possible. Raw input is stamped with the time
 * and queued; TakeInputMessage first searches the messages already made and converts one raw item
 * at a time when none fits. The converters append their results through QueueInputMessage, and the
 * search then starts again.
 */
#include "platform/user/input_routing.h"

#include <deque>

#include "platform/user/core_state.h"
#include "platform/user/key_input.h"
#include "platform/user/mouse_input.h"
#include "platform/user/user_state.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

InputQueues& queues() {
    return UserSubsystem().input;
}

// Moves that queued up while the program was busy collapse into the last.
bool supersededMove(const std::deque<RawInput>& raw) {
    return raw.size() >= 2 && raw[0].kind == RawInput::Kind::Mouse &&
           raw[0].mouse.action == host::MouseAction::Move && raw[1].kind == RawInput::Kind::Mouse &&
           raw[1].mouse.action == host::MouseAction::Move;
}

bool convertNext() {
    auto& raw = queues().raw;
    // Only neighbouring moves collapse. Three moves followed by a click leave the third move and
    // the click; a key between two moves keeps both.
    while (supersededMove(raw))
        raw.pop_front();
    if (raw.empty())
        return false;
    RawInput in = std::move(raw.front());
    raw.pop_front();
    switch (in.kind) {
        case RawInput::Kind::Mouse:
            ConvertMouseInput(in);
            break;
        case RawInput::Kind::Key:
            ConvertKeyInput(in);
            break;
        case RawInput::Kind::Text:
            ConvertTextInput(in);
            break;
    }
    return true;
}

}  // namespace

void QueueInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD time) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = time;
    // The position is the cursor at conversion time, while the time passed in is the one stamped
    // on arrival.
    msg.pt = Core().cursor;
    queues().messages.push_back(msg);
}

void QueueRawInput(RawInput input) {
    input.time = GetTickCount();
    queues().raw.push_back(std::move(input));
}

bool HasPendingInput() {
    return !queues().raw.empty() || !queues().messages.empty();
}

// Returns the oldest message that passes the filter and whose window still exists. Without remove
// it stays queued and is found again next time. Messages that fail the filter keep their place,
// and a filter that matches nothing causes all raw input to be converted.
bool TakeInputMessage(MSG* msg, const MessageFilter& filter, bool remove) {
    auto& messages = queues().messages;
    for (;;) {
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if (FindWindowRecord(it->hwnd) == nullptr)
                continue;
            if (!filter.matches(*it))
                continue;
            *msg = *it;
            if (remove)
                messages.erase(it);
            return true;
        }
        std::erase_if(messages, [](const MSG& m) { return FindWindowRecord(m.hwnd) == nullptr; });
        // A conversion may produce no message, so the loop goes on until something matches or the
        // raw queue is empty.
        if (!convertNext())
            return false;
    }
}

}  // namespace win::user
