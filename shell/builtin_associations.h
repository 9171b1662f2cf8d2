// The associations a settings file without any starts with.
#pragma once

#include "shell/settings.h"

inline constexpr int kBuiltInAssociationCount = 12;

// The terminal row passes the entry's port, so a telnet entry on its own
// port reaches it. Files written before it did hold the older command, which
// reads as the new one.
inline constexpr const char* kBuiltInTerminalCommand = "wtnvt.exe -t vt100 %1 %2";
inline constexpr const char* kFormerTerminalCommand = "wtnvt.exe -t vt100 %1";

// Appends the built-in rows behind the last node of the list; returns the new last node.
Association* AppendBuiltInAssociations(Association* last);
