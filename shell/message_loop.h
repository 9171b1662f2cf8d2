// The message loop: the descriptor box's dialog keys, the accelerators of
// table kAcceleratorResource, then translation and dispatch.
#pragma once

#include "platform/base/types.h"

// Runs until the quit message and returns its code.
int RunMessageLoop(win::HINSTANCE instance);
