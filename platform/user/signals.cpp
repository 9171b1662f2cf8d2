#include "platform/user/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <vector>

#include "platform/user/window_table.h"

namespace win::user {
namespace {

volatile sig_atomic_t pendingSignal = 0;
int wakePipe[2] = {-1, -1};

void onSignal(int number) {
    // A second signal before the first was acted on means the program is
    // not reaching its message loop: let the default action end it.
    if (pendingSignal != 0) {
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    pendingSignal = number;
    if (wakePipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(wakePipe[1], &byte, 1);
        (void)ignored;
    }
}

}  // namespace

void InstallSignalHandlers() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    if (pipe(wakePipe) == 0) {
        for (int fd : wakePipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int SignalWakeDescriptor() {
    return wakePipe[0];
}

void HandlePendingSignals() {
    if (pendingSignal == 0)
        return;
    pendingSignal = 0;
    if (wakePipe[0] >= 0) {
        char drain[64];
        while (read(wakePipe[0], drain, sizeof drain) > 0) {
        }
    }
    RequestProgramClose();
}

void RequestProgramClose() {
    for (HWND h : std::vector<HWND>(Desktop()->children)) {
        Window* w = FindWindowRecord(h);
        // Hidden helper windows of the layer are no part of what the user closes.
        if (w == nullptr || w->owner != nullptr || (w->style & WS_VISIBLE) == 0 ||
            (w->exStyle & WS_EX_NOACTIVATE) != 0) {
            continue;
        }
        PostMessage(h, WM_CLOSE, 0, 0);
    }
}

}  // namespace win::user
