/*
 * Lets a call wait for the network while windows keep working, around one process-wide state
 * record. A BlockingCall guard claims the record, then WaitWithHook alternates probes with hook
 * turns until the probe answers or the cancelled flag is set. WSACancelBlockingCall only sets that
 * flag, from code the hook dispatches, and the loop sees it before its next probe. The record is
 * plain data without a lock, so these functions belong on one thread.
 */
#include "platform/sockets/blocking.h"

#include <algorithm>
#include <chrono>

#include "platform/sockets/default_blocking_hook.h"
#include "platform/sockets/winsock.h"

namespace win::sockets {
namespace {

using Clock = std::chrono::steady_clock;

// Short enough that input feels immediate, long enough not to spin.
constexpr int kSliceMs = 10;
// A wait that begins more than this long after the last hook run gives the hook a turn first, even
// if data is already there.
constexpr auto kHookInterval = std::chrono::milliseconds(30);
// While data keeps coming, the hook (and the repaint of status counts it
// dispatches) runs at most once per displayed frame, not once per block.
constexpr auto kHookPace = std::chrono::milliseconds(16);
// A flood of messages must not keep the network wait from looking again.
constexpr int kMaxMessagesPerTurn = 64;

struct BlockingState {
    bool pending = false;
    bool cancelled = false;
    BLOCKINGHOOKPROC hook = DefaultBlockingHook;
    Clock::time_point lastHookRun{};
};

BlockingState state;

void RunHook() {
    // Stamped before the hook runs, so time spent in the hook counts towards the next interval.
    state.lastHookRun = Clock::now();
    BLOCKINGHOOKPROC hook = state.hook;
    for (int turn = 0; hook && turn < kMaxMessagesPerTurn && !state.cancelled; ++turn) {
        if (!hook())
            break;
    }
}

}  // namespace

// A guard that finds another call pending leaves the state alone, here and in the destructor, so a
// nested call cannot end or uncancel the outer one.
BlockingCall::BlockingCall() : acquired_(!state.pending) {
    if (!acquired_)
        return;
    state.pending = true;
    state.cancelled = false;
}

BlockingCall::~BlockingCall() {
    if (!acquired_)
        return;
    state.pending = false;
    state.cancelled = false;
}

WaitOutcome WaitWithHook(const std::function<Readiness(int timeoutMs)>& probe) {
    if (Clock::now() - state.lastHookRun > kHookInterval)
        RunHook();
    // The first probe does not wait, so a ready socket returns at once.
    for (int timeoutMs = 0;;) {
        if (state.cancelled)
            return WaitOutcome::Cancelled;
        switch (probe(timeoutMs)) {
            case Readiness::Ready:
                return WaitOutcome::Ready;
            case Readiness::Failed:
                return WaitOutcome::Failed;
            case Readiness::NotYet:
                break;
        }
        const auto since = Clock::now() - state.lastHookRun;
        if (since >= kHookPace) {
            RunHook();
            timeoutMs = kSliceMs;
        } else {
            // Rounded up so the probe does not end just before the hook is due: 9.5 ms after the
            // last run leaves 6.5, so it waits 7. After 2 ms the remaining 14 are cut to the 10 ms
            // slice.
            const auto due = std::chrono::ceil<std::chrono::milliseconds>(kHookPace - since);
            timeoutMs = std::min(kSliceMs, static_cast<int>(std::max<long>(1, due.count())));
        }
    }
}

bool BlockingCallPending() {
    return state.pending;
}
bool CancelPending() {
    return state.cancelled;
}

}  // namespace win::sockets

namespace win {

BOOL WSAIsBlocking() {
    return sockets::state.pending ? TRUE : FALSE;
}

int WSACancelBlockingCall() {
    if (!sockets::state.pending) {
        WSASetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    sockets::state.cancelled = true;
    return 0;
}

BLOCKINGHOOKPROC WSASetBlockingHook(BLOCKINGHOOKPROC hook) {
    if (sockets::state.pending) {
        WSASetLastError(WSAEINPROGRESS);
        return nullptr;
    }
    BLOCKINGHOOKPROC previous = sockets::state.hook;
    // Null is accepted and means no hook runs, as RunHook tests for it.
    sockets::state.hook = hook;
    return previous;
}

int WSAUnhookBlockingHook() {
    if (sockets::state.pending) {
        WSASetLastError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    sockets::state.hook = sockets::DefaultBlockingHook;
    return 0;
}

}  // namespace win
