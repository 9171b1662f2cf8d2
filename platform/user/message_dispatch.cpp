// Sending and dispatching: a sent message is a direct call of the window
// procedure, so it is handled before SendMessage returns and may re-enter a
// procedure that is already running further up the stack.
#include <strings.h>

#include <string>
#include <vector>

#include "platform/user/user_state.h"
#include "platform/user/window_table.h"

namespace win {

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w->proc == nullptr)
        return 0;
    WNDPROC proc = w->proc;
    return proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (proc == nullptr)
        return 0;
    return proc(hwnd, message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg == nullptr)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), msg->time);
        return 0;
    }
    if (msg->hwnd == nullptr)
        return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

UINT RegisterWindowMessage(LPCSTR name) {
    std::vector<std::string>& names = user::UserSubsystem().messageNames;
    if (name == nullptr || *name == '\0')
        return 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (strcasecmp(names[i].c_str(), name) == 0) {
            return kFirstRegisteredMessage + static_cast<UINT>(i);
        }
    }
    if (names.size() >= 0x3FFF)
        return 0;
    names.emplace_back(name);
    return kFirstRegisteredMessage + static_cast<UINT>(names.size() - 1);
}

}  // namespace win
