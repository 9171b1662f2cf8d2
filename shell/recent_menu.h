// The Recent pop-up of the main window's menu: every page created in a run
// gets a checked entry there, with command id = its position + 2.
#pragma once

#include "gopher/directory_page.h"

// Position of the Recent pop-up in the main menu; it holds "Previous Site"
// and a separator before the page entries.
inline constexpr int kRecentMenuPosition = 4;

void AddRecentEntry(const DirectoryPage& page);
