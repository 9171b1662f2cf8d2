// The Telnet notice (kTelnetDialog): before a terminal program starts for a
// telnet or TN3270 item, it shows the login name that the item's selector
// names, which the caller has put in DialogText.
#pragma once

#include "platform/base/types.h"

// Modal, owned by owner (the main window): 1 for OK, 2 for Cancel (also
// when the dialog cannot be made, so nothing starts unconfirmed).
int ShowTelnetNotice(win::HWND owner);
