// The whole program in a benchmark's process: WinMain on this thread with
// the headless host, the real main window, status bar and busy cursor, while
// a script acts beside it on the automation driver's thread.
#pragma once

#include <string>

#include "platform/automation/driver.h"
#include "platform/base/types.h"
#include "tests/support/list_row_point.h"

// WinMain's result. The settings live in a temporary directory that is
// removed afterwards. The script should end with requestClose.
int RunProgram(const std::string& commandLine, win::automation::Driver::ScriptBody script);
