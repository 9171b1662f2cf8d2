// The bookmarks of tnxbkmrk.ini (Shell.BookmarkList and Shell.BookmarkCount):
// GopherItems behind a head node, linked both ways, in menu and file order.
#pragma once

#include "gopher/gopher_item.h"
#include "shell/shell_state.h"

inline constexpr const char* kBookmarkFile = "tnxbkmrk.ini";

// Replaces the list with the one in the file; a missing file gives no bookmarks.
void LoadBookmarks();
// Writes the list in list order with Total = BookmarkCount, then the file
// reaches the disk; false, after the user is told, when it could not.
bool SaveBookmarks();
// Appends a copy of item's address (never its Gopher+ flag) and saves the
// bookmarks. Returns 1; 0 when memory runs out and nothing changed, or when
// the file could not be written (the bookmark stays in the list for the
// next save).
int AddBookmark(const GopherItem& item);
// Frees the bookmarks, head included, and takes head's list and count in
// their place.
void ReplaceBookmarks(GopherItem* head, int count);
void ReleaseBookmarks();
