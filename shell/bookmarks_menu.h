// The Bookmarks pop-up of the menu bar: Add (with its Ctrl rule), the
// entries of the bookmarks after the fixed ones, and opening one of them.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

// WM_INITMENUPOPUP of the pop-up: the Add entry's text and state, and the
// bookmark entries when bookmarks were added since they were last built.
void InitBookmarksMenu(win::HMENU popup);

// Deletes the bookmark entries and inserts one per bookmark, in list order,
// with command id k + 4 at position k + 3, each in state.
void RebuildBookmarkEntries(win::HMENU popup, win::UINT state);

// Command 314: the current page while Ctrl is held, else the selected entry.
void AddBookmarkCommand();

// Command k + 4: fetches bookmark k (from 0, in list order).
void OpenBookmark(std::int32_t k);
