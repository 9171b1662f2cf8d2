// The phone book's lookup form (dialog 104): one or two criteria over the
// fields the server listed, and the fields to return, for the phone book
// named in DialogText.
#pragma once

#include <string>

#include "gopher/cso_field.h"
#include "platform/base/types.h"
#include "resources/resource_ids.h"

// Modal, owned by owner, over the fields after head (each field's number
// becomes its position in the first criterion's list, -1 when it is not
// there): 1 for Search with the whole query line in queryLine, 2 for
// Cancel or when the dialog cannot be made.
int ShowCsoLookupDialog(win::HWND owner, CsoField* head, std::string* queryLine);
