// The Recent pop-up of the main window's menu: every page created in a run
// gets a checked entry there, numbered from kFirstGeneratedEntry after
// "Previous Site" and a separator.
#pragma once

#include "gopher/directory_page.h"

void AddRecentEntry(const DirectoryPage& page);
