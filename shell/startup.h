// Start-up: the window classes, the main window and the status bar from the
// saved placement, the settings and bookmarks, the command line, and the
// first fetch when connecting is on.
#pragma once

#include "platform/base/types.h"

// 1 on success; 0 when a window class cannot be registered (then nothing
// is created and nothing fetched).
int StartUp(win::HINSTANCE instance, win::HINSTANCE previousInstance, const char* commandLine,
            int showCommand);

// Undoes the registration of both classes, once the message loop has ended.
void UnregisterWindowClasses(win::HINSTANCE instance);
