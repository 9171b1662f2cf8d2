// The associations a settings file without any starts with.
#pragma once

#include "shell/settings.h"

inline constexpr int kBuiltInAssociationCount = 12;

// Appends the built-in rows behind the last node of the list; returns the new last node.
Association* AppendBuiltInAssociations(Association* last);
