// Where a script clicks to reach a row of the directory view.
#pragma once

#include "platform/base/types.h"

// UI thread: a screen point on the text of visible row `row` of the list,
// from the layout of the view's last paint.
win::POINT ListRowPoint(int row);
