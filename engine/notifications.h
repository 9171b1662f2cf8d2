// The engine's two notifications, both sent so they take effect at once:
// status texts to the status bar and busy-cursor steps to the main window.
#pragma once

#include "platform/base/types.h"

void ShowStatus(win::WORD id, win::DWORD byteCount = 0);
void BusyCursor(win::WORD code);
