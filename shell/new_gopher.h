// Command 305: the New Gopher dialog, then the top menu of the server it names.
#pragma once

#include "platform/base/types.h"

void NewGopherCommand(win::HWND mainWindow);
