// The system menu of each top-level window: what a press on its caption's
// box (or on its icon) and Alt+Space open.
#pragma once

#include "platform/base/types.h"

namespace win::menus {

// The core's trackSystemMenu hook: grays the entries the window's state and
// styles rule out, then tracks the menu below the box whose bottom-left
// corner is `screen`, or above the icon of a minimised window.
void TrackSystemMenu(HWND frame, POINT screen, bool keyboard);

// The box shows inverted while its menu is open, as the bar shows its open
// title; closing has the window core paint the frame afresh. box is in
// screen coordinates; an icon is left as it is.
void ShowSystemBoxOpen(HWND frame, const RECT& box, bool open);

}  // namespace win::menus
