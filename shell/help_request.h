// Help requests of the main window: WinHelp on the program's help file.
#pragma once

#include "platform/base/types.h"

inline constexpr const char* kHelpFile = "tunnelix.hlp";

// Opens the help window on the topic of context.
void ShowHelp(win::DWORD context);
// At close: the main window needs the help file no more.
void QuitHelp();
