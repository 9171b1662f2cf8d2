// The current server of the settings: what the start-up fetch and New
// Gopher connect to, given by the command line, the dialog or a URL.
#pragma once

#include <string_view>

#include "gopher/gopher_item.h"

// A fresh item for the current server, to hand a scratch copy of to the
// engine. Null when memory runs out.
GopherItem* NewCurrentServerItem();

// Reads text as a gopher:// URL and stores its host, port, type and
// selector (a search with its words as the search's result menu) in the
// current-server settings. Empty when it did; otherwise why the URL is
// refused, as a sentence, and the settings are unchanged.
std::string_view UseUrlAsCurrentServer(std::string_view text);
