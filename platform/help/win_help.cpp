/*
 * Answers WinHelp calls by finding or opening the one window for a file and recording who asked.
 * HELP_QUIT drops the caller and destroys the window when no owner is left.
 */
#include "platform/help/help.h"
#include "platform/help/help_source.h"
#include "platform/help/help_window.h"
#include "platform/user/user.h"

namespace win {
namespace {

HWND OpenWindowFor(LPCSTR name) {
    const std::string key = help::HelpFileKey(name);
    if (HWND open = help::FindHelpWindow(key))
        return open;
    // A file that cannot be read still gets a window, with readable left false, so the user sees
    // why there is no help.
    help::HelpFile file;
    file.key = key;
    file.name = name;
    file.programName = help::ProgramNameOf(name);
    if (auto text = help::ReadHelpFile(name)) {
        file.document = help::ParseDocument(*text);
        file.readable = true;
    }
    return help::CreateHelpWindow(std::move(file));
}

}  // namespace

BOOL WinHelp(HWND owner, LPCSTR file, UINT command, DWORD data) {
    if (file == nullptr || *file == '\0')
        return FALSE;
    if (command == HELP_QUIT) {
        HWND window = help::FindHelpWindow(help::HelpFileKey(file));
        if (window != nullptr && help::ReleaseOwner(window, owner))
            DestroyWindow(window);
        // Also TRUE when no window was open for the file.
        return TRUE;
    }
    if (command != HELP_CONTEXT && command != HELP_CONTENTS)
        return FALSE;
    HWND window = OpenWindowFor(file);
    if (window == nullptr)
        return FALSE;
    help::AddOwner(window, owner);
    if (command == HELP_CONTEXT) {
        help::ShowContext(window, data);
    } else {
        help::ShowContents(window);
    }
    // FALSE for an unreadable file, although its window is now open and has the owner recorded.
    return help::HelpFileReadable(window) ? TRUE : FALSE;
}

}  // namespace win
