// Fetching a menu (a directory, or the result of an index search) over the
// connection the transaction has made, into a page of the history.
#pragma once

#include "engine/transaction.h"
#include "engine/user_request.h"
#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"

// The page now holding the listing, or page unchanged when nothing was
// fetched (the request could not be sent). A request with search words
// asks the search; its page keeps the words.
DirectoryPage* FetchDirectory(DirectoryPage* page, GopherItem& item, ReuseMode reuse,
                              const UserRequest& request);
