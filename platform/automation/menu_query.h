// Menu entries of a window as scripts name them: "File>Open" walks the menu
// bar by entry text, '&' and the shortcut after a tab left out.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/types.h"

namespace win::automation {

struct MenuEntryState {
    bool grayed = false;  // grayed or disabled
    bool checked = false;
};

// nullopt when the window has no menu or no such entry. States are those the
// menu holds now: a program that sets them in WM_INITMENUPOPUP shows its
// states once the pop-up has been opened.
std::optional<MenuEntryState> FindMenuEntry(HWND window, std::string_view path);

// "&Open\tEnter" -> "Open".
std::string_view EntryLabel(std::string_view text, char* buffer, std::size_t size);

}  // namespace win::automation
