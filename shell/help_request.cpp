/*
 * Passes help requests to WinHelp, with the main window as the requesting window.
 */
#include "shell/help_request.h"

#include "platform/help/help.h"
#include "shell/shell_state.h"

void ShowHelp(win::DWORD context) {
    win::WinHelp(Shell.MainWindow, kHelpFile, win::HELP_CONTEXT, context);
}

void QuitHelp() {
    win::WinHelp(Shell.MainWindow, kHelpFile, win::HELP_QUIT, 0);
}
