// The About box (dialog 100), opened by the "&About Tunnelix..." command.
#pragma once

#include "platform/base/types.h"

inline constexpr int kAboutDialog = 100;
inline constexpr int kAboutBitmap = 100;
inline constexpr int kAboutVersionField = 1023;

// Modal, owned by owner (the main window); every command ends it. Returns 0,
// or -1 when the dialog cannot be made.
int ShowAboutDialog(win::HWND owner);
