// WM_INITMENUPOPUP: the menu's entries enabled or grayed to match the state.
#pragma once

#include "platform/base/types.h"

void InitMenuPopup(win::HMENU popup, int position);
