// SIGINT and SIGTERM close the program the way a user would: the handler
// only records the signal (and wakes the wait through a pipe); the UI thread
// then posts WM_CLOSE to the program's unowned top-level windows.
#pragma once

namespace win::user {

void InstallSignalHandlers();
// The read end of the wake-up pipe, for hosts that wait on descriptors; -1
// before the handlers are installed.
int SignalWakeDescriptor();
void HandlePendingSignals();
// What the host's close button and the signals ask for.
void RequestProgramClose();

}  // namespace win::user
