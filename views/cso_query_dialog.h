// The phone book's quick query (dialog 105): a name to look up, or the way
// to the full lookup form, for the phone book named in DialogText.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "resources/resource_ids.h"

// Modal, owned by owner: 1 for Search (queryLine then holds "query name ="
// and the name, at most 79 characters, with CR LF; DialogText the query),
// 1032 for More..., 2 for Cancel or when the dialog cannot be made.
int ShowCsoQueryDialog(win::HWND owner, std::string* queryLine);
