// The New Gopher dialog (dialog 103): a description, a host address and a
// port for the server to connect to. It edits only the current-server
// fields of the settings (CurrentDescription, CurrentAddress, CurrentPort);
// nothing is written to the settings file.
#pragma once

#include "platform/base/types.h"

inline constexpr int kNewGopherDialog = 103;
inline constexpr int kNewGopherAddressField = 1042;
inline constexpr int kNewGopherDescriptionField = 1043;
inline constexpr int kNewGopherPortField = 1044;
inline constexpr win::DWORD kNewGopherHelpContext = 1002;

// Modal, owned by owner (the main window): 1 when "&Connect" stored the
// fields, 2 for "C&ancel" (also when the dialog cannot be made).
int RunNewGopherDialog(win::HWND owner);
