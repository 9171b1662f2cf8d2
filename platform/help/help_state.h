// The help engine's process-wide state: the help windows open now, one per
// file. One instance, so a test can start afresh.
#pragma once

#include <vector>

#include "platform/base/types.h"

namespace win::help {

struct HelpState {
    std::vector<HWND> windows;
};

HelpState& HelpSubsystem();

// Destroys every open help window, whoever asked for it.
void ResetHelpState();

}  // namespace win::help
