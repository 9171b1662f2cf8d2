// Command ids of the menu bar (menu 505), the accelerators (504) and the
// status bar's back button.
#pragma once

#include "platform/base/types.h"

enum CommandId : win::UINT {
    kCmdAttributeInfo = 138,
    kCmdSaveBookmarks = 300,
    kCmdCopy = 301,
    kCmdCut = 302,
    kCmdPaste = 303,
    kCmdExit = 304,
    kCmdNewGopher = 305,
    kCmdSaveAs = 306,
    kCmdViewItem = 307,
    kCmdAlternateViews = 308,
    kCmdAbout = 309,
    kCmdCancel = 310,
    kCmdConfiguration = 311,
    kCmdDescriptorBox = 312,
    kCmdFont = 313,
    kCmdAddBookmark = 314,
    kCmdBookmarkList = 315,
    kCmdPreviousSite = 316,
    kCmdHelpContents = 400,
    kCmdHelpNavigating = 401,
    kCmdHelpGopherPlus = 402,
    kCmdHelpWhatsNew = 403,
    kCmdHelpOnContext = 1025,
};

// The Bookmarks and Recent pop-ups both number their generated entries from here.
inline constexpr win::UINT kFirstGeneratedEntry = 4;

// Positions of the pop-ups in the menu bar.
enum MenuPosition : int {
    kFileMenu = 0,
    kEditMenu = 1,
    kOptionsMenu = 2,
    kBookmarksMenu = 3,
    kRecentMenu = 4,
    kHelpMenu = 5,
};

inline constexpr int kMenuResource = 505;
inline constexpr int kAcceleratorResource = 504;
