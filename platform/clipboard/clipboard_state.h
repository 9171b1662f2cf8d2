// The clipboard's process-wide state. One instance, so a test can start afresh.
#pragma once

#include <map>

#include "platform/base/types.h"

namespace win::clipboard {

struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> formats;
    // The block GetClipboardData made from host text; replaced on the next read.
    HGLOBAL fromHost = nullptr;
};

ClipboardState& ClipboardSubsystem();

// Frees every global memory block, the clipboard's and the program's, and
// closes the clipboard; the host's text, which other programs own, stays.
void ResetClipboardState();

}  // namespace win::clipboard
