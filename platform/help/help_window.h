// The help window of one help file: a button row (Contents, Back, Close)
// over the text pane, the topic history behind Back, and the owners that
// asked for the file.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/help/help_document.h"

namespace win::help {

inline constexpr char kHelpWindowClassName[] = "HelpWindow";

struct HelpFile {
    std::string key;          // HelpFileKey of the name asked for
    std::string name;         // as asked for, for messages
    std::string programName;  // the caption's first word
    Document document;
    bool readable = false;
};

// The open window for that key; null if none.
HWND FindHelpWindow(std::string_view key);
// A new, hidden window; null when it cannot be made.
HWND CreateHelpWindow(HelpFile file);

// Shows the context (or says it is missing), the topic before going onto
// Back's list; then shows, raises and activates the window.
void ShowContext(HWND window, ContextId context);
void ShowContents(HWND window);

// False when the window only says that its file cannot be read.
bool HelpFileReadable(HWND window);

void AddOwner(HWND window, HWND owner);
// True when no window that asked for the file is left.
bool ReleaseOwner(HWND window, HWND owner);

}  // namespace win::help
