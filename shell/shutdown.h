// Closing the main window: cancel a waiting network call, stop Windows
// Sockets, save, release, destroy; and the quit message on WM_DESTROY.
#pragma once

#include "platform/base/types.h"

void OnClose(win::HWND hwnd);
void OnDestroy(win::HWND hwnd);
