// Copy to the clipboard (command 301).
#pragma once

#include "platform/base/types.h"

// Puts text on the clipboard in format, owned by window. Only CF_TEXT puts
// anything. 0 when the clipboard could not be opened, else 1.
int CopyToClipboard(win::UINT format, win::HWND window, const char* text);
