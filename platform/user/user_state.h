// The window core's process-wide state, in one place: the core proper
// (focus, capture, keyboard, screen), the class list, the common DCs handed
// out, the input and posted queues, the last mouse press, the timers, the
// menu library's hooks, the host backend and the registered message names.
// One instance, so a test can start afresh.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/host.h"
#include "platform/user/class_table.h"
#include "platform/user/core_state.h"
#include "platform/user/headless_backend.h"
#include "platform/user/input_routing.h"
#include "platform/user/menu_bar_hooks.h"

namespace win::user {

struct DCLease {
    HDC dc = nullptr;
    HWND top = nullptr;
};

struct InputQueues {
    std::deque<RawInput> raw;
    std::deque<MSG> messages;  // converted, waiting to be retrieved
};

struct PostedQueue {
    std::deque<MSG> messages;
    bool quitPosted = false;
    int quitCode = 0;
};

struct LastPress {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT at;
    bool valid = false;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT id = 0;
    UINT interval = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
};

inline constexpr ATOM kFirstClassAtom = 0xC000;

struct UserState {
    CoreState core;
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = kFirstClassAtom;
    std::vector<DCLease> leases;  // common DCs handed out and not yet released
    InputQueues input;
    PostedQueue posted;
    LastPress lastPress;
    std::vector<Timer> timers;
    MenuBarHooks menuBarHooks;
    host::Backend* backend = nullptr;  // null: the headless one
    HeadlessBackend headless;
    Surface nowhere;  // where the DCs of a destroyed window draw: nothing
    std::vector<std::string> messageNames;
    HFONT iconTitleFont = nullptr;  // made on first use
};

// Inline, so the queues and tables on every message stay as cheap as
// state of their own.
inline UserState& UserSubsystem() {
    static UserState state;
    return state;
}

// Destroys every top-level window, releases the DCs handed out, unregisters
// every class, kills the timers, empties the queues and forgets the rest,
// back to the headless backend. The menu library's hooks stay: it registers
// them once, when the program starts. Not from inside a window procedure;
// reset the menus first, since they hold windows of their own.
void ResetUserState();

}  // namespace win::user
