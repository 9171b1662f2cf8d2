// Where a common dialog opens: centred over its owner (over the screen
// without one), kept on the screen.
#pragma once

#include "platform/base/types.h"

namespace win::commdlg {

void CentreOverOwner(HWND dialog, HWND owner);

}  // namespace win::commdlg
