// The hook a blocking call runs unless the program installs its own: one
// message peeked, translated and dispatched, with no accelerators, so
// windows repaint and menus work while the network waits.
#pragma once

#include "platform/base/types.h"

namespace win::sockets {

// TRUE when a message was dispatched.
BOOL DefaultBlockingHook();

}  // namespace win::sockets
