// The Book Marks dialog (kBookmarksDialog): the bookmarks in a list, with the
// details of one of them, edited on a private working copy. "&OK" and
// "&Go To" hand the edited copy back to the caller, which puts it in the
// place of the bookmarks; "&Cancel" throws it away.
#pragma once

#include <cstdint>

#include "dialogs/bookmark_working_copy.h"
#include "platform/base/types.h"
#include "resources/resource_ids.h"

struct BookmarksDialogOutcome {
    // The edited bookmarks, once "&OK" or "&Go To" confirmed them; no head
    // when the dialog was cancelled. The caller owns them.
    WorkingCopy confirmed;
    // "&Go To": the place, in the confirmed list, of the bookmark to open.
    std::int32_t open = -1;
};

// Modal, owned by owner, on a copy of the bookmarks behind bookmarkHead.
// goToRefused is asked when "&Go To" is pressed: true (a transfer is under
// way) keeps the dialog open with nothing confirmed.
BookmarksDialogOutcome RunBookmarksDialog(win::HWND owner, const GopherItem* bookmarkHead,
                                          bool (*goToRefused)());
