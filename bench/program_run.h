// The whole program in a benchmark's process: WinMain on this thread with
// the headless host or an SDL2 window, the real main window, status bar and
// busy cursor, while a script acts beside it on the automation driver's
// thread.
#pragma once

#include <memory>
#include <string>

#include "platform/automation/driver.h"
#include "platform/base/types.h"
#include "platform/presenter/paced_host.h"
#include "tests/support/list_row_point.h"

// WinMain's result. The settings live in a temporary directory that is
// removed afterwards. The script should end with requestClose.
int RunProgram(const std::string& commandLine, win::automation::Driver::ScriptBody script);
// The same on the given host (RunProgram's is headless).
int RunProgramOn(win::presenter::PacedHost& host, const std::string& commandLine,
                 win::automation::Driver::ScriptBody script);

// An SDL2 window on the display DISPLAY names, through the program's window
// module (the benchmark must be built with tunnelix_opens_windows); null,
// with the reason in *error, when there is no display or no window.
std::unique_ptr<win::presenter::PacedHost> OpenBenchWindow(std::string* error);
