/*
 * Keeps the program's timers in one list and makes WM_TIMER messages from it on demand. Nothing is
 * queued when a timer falls due: TakeTimerMessage builds the message when asked, and
 * MsUntilNextTimer tells how long a wait may last. A timer is identified by its window and id
 * together.
 */
#include "platform/user/timers.h"

#include <chrono>
#include <vector>

#include "platform/user/core_state.h"
#include "platform/user/user_state.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

std::vector<Timer>& timers() {
    return UserSubsystem().timers;
}

// Tick counts wrap after 49 days; compare by signed difference.
bool isDue(DWORD due, DWORD now) {
    // With due = 0xFFFFFFF0 and now = 0x10 the difference is 32, so the timer is due despite the
    // wrap. This holds while the two are less than 2^31 ms apart.
    return static_cast<std::int32_t>(now - due) >= 0;
}

}  // namespace

bool TakeTimerMessage(MSG* msg, const MessageFilter& filter, bool remove) {
    DWORD now = GetTickCount();
    for (Timer& t : timers()) {
        if (!isDue(t.due, now))
            continue;
        MSG m;
        m.hwnd = t.hwnd;
        m.message = WM_TIMER;
        m.wParam = t.id;
        m.lParam = reinterpret_cast<LPARAM>(t.proc);
        m.time = now;
        m.pt = Core().cursor;
        if (!filter.matches(m))
            continue;
        // The next tick counts from now, so missed ticks are not made up: a 100 ms timer due at
        // 1000 but taken at 1350 is next due at 1450. Without remove the timer stays due and is
        // found again.
        if (remove)
            t.due = now + t.interval;
        *msg = m;
        return true;
    }
    return false;
}

int MsUntilNextTimer() {
    if (timers().empty())
        return -1;
    DWORD now = GetTickCount();
    std::int64_t best = INT32_MAX;
    for (const Timer& t : timers()) {
        std::int64_t left = static_cast<std::int32_t>(t.due - now);
        if (left < best)
            best = left;
    }
    // An overdue timer gives a negative rest, which becomes 0 so that it is not taken for the -1
    // of an empty list.
    return best < 0 ? 0 : static_cast<int>(best);
}

void KillTimersOf(HWND hwnd) {
    std::erase_if(timers(), [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace win::user

namespace win {

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd != nullptr && user::FindWindowRecord(hwnd) == nullptr)
        return 0;
    auto& list = user::timers();
    if (hwnd == nullptr) {
        UINT& nextId = user::Core().nextTimerId;
        id = nextId++;
        // Id 0 is skipped on wrap-around because a result of 0 means failure.
        if (nextId == 0)
            nextId = 1;
    }
    UINT interval = elapseMs == 0 ? 1 : elapseMs;
    DWORD due = GetTickCount() + interval;
    for (user::Timer& t : list) {
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval;
            t.due = due;
            t.proc = proc;
            // A window's timer may have id 0; it is stored as 0 but reported as 1 to show success,
            // so KillTimer still needs 0.
            return id != 0 ? id : 1;
        }
    }
    list.push_back({hwnd, id, interval, due, proc});
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto& list = user::timers();
    auto before = list.size();
    std::erase_if(list, [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return list.size() != before ? TRUE : FALSE;
}

DWORD GetTickCount() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    // Counts from the first call, which returns at least 1.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1;
}

}  // namespace win
