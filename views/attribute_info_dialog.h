// The Gopher+ attribute information dialog (dialog 600): the +INFO line and
// the +ADMIN, +VIEWS and +ABSTRACT blocks the last attribute request left
// in views::Attributes(), under the item's display string in DialogText().
#pragma once

#include "platform/base/types.h"
#include "resources/resource_ids.h"

// A field with more lines than this gets a vertical scroll bar.
inline constexpr int kAttributeLinesWithoutScrollBar = 3;

// Modal, owned by owner (the main window). Closing it releases the lists.
// Returns the id of the button that closed it, or -1 when it cannot be made.
int ShowAttributeInfoDialog(win::HWND owner);
