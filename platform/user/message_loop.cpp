// Retrieval and waiting. With nothing to do the loop composes the screen,
// presents it when it changed, and lets the host wait for input until the
// next timer is due, so many invalidations cost one present per wait.
#include "platform/base/host.h"
#include "platform/user/message_queue.h"
#include "platform/user/signals.h"
#include "platform/user/timers.h"

namespace win {
namespace {

void waitForHost(int timeoutMs) {
    user::PresentIfChanged();
    host::CurrentBackend().waitForEvents(timeoutMs);
    user::HandlePendingSignals();
}

}  // namespace

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    // As on the original: -1 for a window that is not there, which would
    // otherwise wait for ever.
    if (msg == nullptr || (hwnd != nullptr && !IsWindow(hwnd)))
        return -1;
    user::InstallSignalHandlers();
    user::MessageFilter filter{hwnd, filterMin, filterMax};
    user::HandlePendingSignals();
    while (!user::FetchMessage(msg, filter, true))
        waitForHost(user::MsUntilNextTimer());
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT flags) {
    if (msg == nullptr || (hwnd != nullptr && !IsWindow(hwnd)))
        return FALSE;
    user::InstallSignalHandlers();
    user::MessageFilter filter{hwnd, filterMin, filterMax};
    bool remove = (flags & PM_REMOVE) != 0;
    user::HandlePendingSignals();
    if (user::FetchMessage(msg, filter, remove))
        return TRUE;
    waitForHost(0);
    return user::FetchMessage(msg, filter, remove) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    user::InstallSignalHandlers();
    user::MessageFilter any;
    MSG msg;
    user::HandlePendingSignals();
    while (!user::FetchMessage(&msg, any, false))
        waitForHost(user::MsUntilNextTimer());
    return TRUE;
}

}  // namespace win
