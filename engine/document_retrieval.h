// Documents and terminal sessions, entered from the transaction once it is
// connected: text and binary documents are received into a local file and
// handed to their application; telnet and TN3270 items go to a terminal.
#pragma once

#include "gopher/gopher_item.h"

// Types '0', '4', '6', 'M', 'h'. While viewing, a text that grows beyond
// 30,000 bytes is shown as far as it came and then kept under a name the
// user chooses.
void RetrieveText(GopherItem& item, int save);
// Types '5', '9', ';', 'I', 'g', 's'.
void RetrieveBinary(GopherItem& item, int save);
// Types '8', 'T': a bookmark when saving, else the terminal program on the
// item's host after the login notice.
void HandOffToTerminal(GopherItem& item, int save);
