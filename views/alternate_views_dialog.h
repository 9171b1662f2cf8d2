// The Gopher+ alternate views dialog (dialog 601): the +VIEWS lines of the
// last attribute request, one to pick for download.
#pragma once

#include "platform/base/types.h"
#include "resources/resource_ids.h"

// Modal, owned by owner (the main window). Returns the index of the view
// chosen with "&Retreive View", its name then in DialogText, or -1 when
// none was chosen. Closing it releases the attribute lists.
int ShowAlternateViewsDialog(win::HWND owner);
