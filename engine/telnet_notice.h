// The notice shown before a terminal program starts for a telnet or TN3270
// item: it tells the user the login name that DialogText holds.
#pragma once

#include "platform/base/types.h"

// 1 when the user chose OK, 2 for Cancel.
int ShowTelnetNotice(win::HWND owner);
