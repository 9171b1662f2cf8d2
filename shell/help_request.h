// Help requests of the main window: WinHelp on the program's help file.
#pragma once

#include "platform/base/types.h"

inline constexpr const char* kHelpFile = "tunnelix.hlp";

// Contexts of the main window's own topics.
inline constexpr win::DWORD kHelpWhatsNew = 100;
inline constexpr win::DWORD kHelpContents = 101;
inline constexpr win::DWORD kHelpGopherPlus = 102;
inline constexpr win::DWORD kHelpNavigating = 103;
inline constexpr win::DWORD kHelpCommonDialog = 104;

// Opens the help window on the topic of context.
void ShowHelp(win::DWORD context);
// At close: the main window needs the help file no more.
void QuitHelp();
