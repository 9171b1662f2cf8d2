// The request line that asks for an item as itself: its selector, or its
// selector with the Gopher+ view the fetch in progress asks for.
#pragma once

#include <string>

#include "gopher/gopher_item.h"
#include "gopher/reply_reader.h"

// True while FetchView runs: the request carries a view suffix and the
// reply opens with a Gopher+ header.
bool ViewRequested();

// selector CR LF, or selector TAB '+' view CR LF while a view is requested.
std::string ItemRequestLine(const GopherItem& item);

// Steps over the Gopher+ header of a view's reply, so that only the
// document reaches its file: false when the server answered with an error.
bool SkipViewReplyHeader(ReplyReader& reader);
