// What scripts and tests read back from the program, on the UI thread,
// through the public window API only: windows by class or caption, controls
// by id, their text and state, list contents.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace win::automation {

// Visible top-level windows, topmost first.
std::vector<HWND> VisibleTopLevelWindows();
// The topmost visible top-level window whose caption matches the pattern
// (MatchesPattern), or of this class; null if none.
HWND FindVisibleWindowByCaption(std::string_view caption);
HWND FindVisibleWindowByClass(std::string_view className);
// The topmost visible dialog made from this numbered template; null if none.
HWND FindVisibleDialogById(int templateId);

// The window a script means when it names none: the active window, or the
// topmost visible one when nothing is active.
HWND TargetWindow();

// A descendant of parent with this control id (depth first, in creation
// order); null if none.
HWND FindControl(HWND parent, int id);

std::string WindowText(HWND window);

// A status line is painted, not a control: its window answers WM_GETTEXT
// with the line it shows. The text of the topmost visible window of class
// "StatusBar"; nullopt when there is none.
inline constexpr std::string_view kStatusBarClass = "StatusBar";
std::optional<std::string> StatusLineText();
std::string ClassName(HWND window);

// Button check state (BST_ values); nullopt for a window that is no button.
std::optional<int> CheckState(HWND window);
// Current selection of a list box or combo box (-1: none); nullopt for
// other windows.
std::optional<int> Selection(HWND window);
// The entries of a list box or combo box; nullopt for other windows.
std::optional<std::vector<std::string>> ListItems(HWND window);

// "*" in pattern matches any run of characters; everything else matches itself.
bool MatchesPattern(std::string_view text, std::string_view pattern);

}  // namespace win::automation
