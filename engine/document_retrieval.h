// Documents and terminal sessions, entered from the transaction once it is
// connected: text and binary documents are received into a local file and
// handed to their application; telnet and TN3270 items go to a terminal.
#pragma once

#include "gopher/gopher_item.h"
#include "gopher/save_mode.h"

// Types '0', '4', '6', 'M', 'h'. While viewing, a text that grows beyond
// 30,000 bytes is shown as far as it came and then kept under a name the
// user chooses.
void RetrieveText(GopherItem& item, SaveMode save);
// Types '5', '9', ';', 'I', 'g', 's'.
void RetrieveBinary(GopherItem& item, SaveMode save);
// Types '8', 'T': the terminal program on the item's host, after the login
// notice when the selector names a login.
void HandOffToTerminal(const GopherItem& item);
