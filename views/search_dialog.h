// The search dialog (108): the words of an index search, for the index
// named in DialogText.
#pragma once

#include "platform/base/types.h"
#include "resources/resource_ids.h"

// Modal, owned by owner: 1 for Search (the words, at most 255 characters,
// are then in DialogText), 2 for Cancel or when the dialog cannot be made.
int ShowSearchDialog(win::HWND owner);
