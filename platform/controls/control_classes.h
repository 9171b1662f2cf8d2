// The window procedures of the system control classes, for their registration.
#pragma once

#include "platform/user/user.h"

namespace win::controls {

WNDPROC ButtonWindowProc();
WNDPROC StaticWindowProc();
WNDPROC EditWindowProc();
WNDPROC ListBoxWindowProc();
WNDPROC ComboBoxWindowProc();
// The drop-down list of a combo box: a pop-up list box that reports to the combo.
WNDPROC ComboListWindowProc();

inline constexpr const char* kComboListClass = "ComboLBox";

}  // namespace win::controls
