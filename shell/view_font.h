// Command 313: the font dialog on the view font's description, and the view
// font made anew from it.
#pragma once

#include "platform/base/types.h"

void ChooseViewFontCommand(win::HWND mainWindow);
