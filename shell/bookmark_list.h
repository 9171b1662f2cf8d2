// Command 315 ("&List..."): the Book Marks dialog, and what its answer does
// to the bookmarks, the Bookmarks pop-up and the bookmark file.
#pragma once

#include "platform/base/types.h"

void BookmarkListCommand(win::HWND mainWindow);
