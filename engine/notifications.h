// The engine's two notifications, passed to the program at once (EngineUi):
// status texts, and busy-cursor steps. The shell shows its own status texts
// through here too, so a cancelled transfer keeps "Request Canceled." up.
#pragma once

#include "platform/base/types.h"

void ShowStatus(win::WORD id, win::DWORD byteCount = 0);
void BusyCursor(win::WORD code);
