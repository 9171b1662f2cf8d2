// Turns a Gopher menu into a list of items in one pass over the receive
// blocks, with no line buffer: type character, display string, selector,
// host, port and an optional Gopher+ field, TAB-separated, each line ended
// by CR LF (or LF alone); a line beginning with '.' ends the menu.
#pragma once

#include <cstdint>

#include "gopher/gopher_item.h"
#include "gopher/reply_reader.h"

struct Listing {
    // Owned by the caller; release with ReleaseItemList. Null only when
    // memory ran out before the first item.
    GopherItem* items = nullptr;
    // The list's last record and its length, so nobody walks it to learn them.
    GopherItem* last = nullptr;
    std::int32_t count = 0;
    // Some line carried a Gopher+ field.
    bool gopherPlus = false;
    // The menu's terminating line was read.
    bool complete = false;
    bool outOfMemory = false;
};

// Reads from the reader's position until the terminating line or the end of
// the reply; a line cut by the server's close is kept, one cut by a failed
// receive is dropped. A menu that brought no items gives the one "(empty directory)"
// item of type '3'.
Listing ParseListing(ReplyReader& reader);

// A Gopher+ error block (after its header line) as a one-item listing of
// type '3' that shows the server's error text.
Listing ParseErrorReply(ReplyReader& reader);
