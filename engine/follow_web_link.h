// Links out of Gopher space, followed before anything is asked of the
// item's own server (which has nothing to say about them).
#pragma once

#include "gopher/gopher_item.h"
#include "gopher/save_mode.h"

enum class WebLinkOutcome {
    NotALink,    // an ordinary item: the transaction goes on with it
    Redirected,  // a gopher:// link: item now names what it links to
    Done,        // opened, bookmarked or refused: no connection is to be made
};

// An external link (http, https, ftp, gemini, mailto) opens with the
// desktop's opener, or is bookmarked when it is to be kept; any other, or one that
// the opener could read as an option, shows status 22 and opens nothing.
WebLinkOutcome FollowWebLink(GopherItem& item, SaveMode save);
