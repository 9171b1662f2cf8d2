// The About box (kAboutDialog), opened by the "&About Tunnelix..." command.
#pragma once

#include "platform/base/types.h"

// Modal, owned by owner (the main window); every command ends it. Returns 0,
// or -1 when the dialog cannot be made.
int ShowAboutDialog(win::HWND owner);
