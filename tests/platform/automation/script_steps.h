// What a test's script does to a window through the driver, from its own
// thread: find a dialog's control, read a window's text, click a window's
// centre, press a key chord.
#pragma once

#include <string>

#include "platform/automation/driver.h"

namespace win::automation::testing {

HWND Item(Driver& d, HWND dialog, int id);
// The window's text, or "<gone>" when the UI thread could not answer.
std::string Text(Driver& d, HWND window);
// The window's rectangle in screen coordinates.
RECT ScreenRect(Driver& d, HWND window);
bool ClickCentre(Driver& d, HWND window);
bool ClickItem(Driver& d, HWND dialog, int id);
// A chord that does not parse fails the test.
bool Key(Driver& d, const char* chord);
// The visible dialog made from the numbered template, waited for up to 3 s.
HWND WaitForDialogTemplate(Driver& d, int templateId);
// The screen centre of entry index of a list box, scrolled into view first;
// (-1, -1) when the list has no such entry.
POINT ListEntryPoint(Driver& d, HWND list, int index);

}  // namespace win::automation::testing
