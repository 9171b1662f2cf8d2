// The New Gopher dialog (kNewGopherDialog): a description, a host address and a
// port for the server to connect to. It edits only the current-server
// fields of the settings (CurrentDescription, CurrentAddress, CurrentPort);
// nothing is written to the settings file.
#pragma once

#include "platform/base/types.h"

// Modal, owned by owner (the main window): 1 when "&Connect" stored the
// fields, 2 for "C&ancel" (also when the dialog cannot be made).
int RunNewGopherDialog(win::HWND owner);
