// The UI-thread half of a scripted test: an owner window for the dialogs
// under test, and a modal call run on this thread while a script works it.
#pragma once

#include <functional>

#include "platform/automation/driver.h"
#include "platform/presenter/headless_host.h"
#include "platform/user/user.h"

namespace win::automation::testing {

// What a modal call returns when its script left its dialog open.
inline constexpr int kRescued = -99;

// A shown overlapped window of className, the class registered on first use.
HWND MakeOwnerWindow(const char* className, WNDPROC proc, const char* caption, int x, int y,
                     int width, int height);

// Runs modal on this thread while script runs on the driver's. After the
// script, each of rescuePasses passes ends every visible dialog with kRescued,
// so a failed expectation cannot leave this thread waiting; a message box
// over a dialog needs a pass of its own.
int RunModalBeside(presenter::HeadlessHost& host, const std::function<int()>& modal,
                   Driver::ScriptBody script, int rescuePasses = 1);

}  // namespace win::automation::testing
