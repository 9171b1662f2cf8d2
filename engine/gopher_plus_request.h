// The two Gopher+ exchanges: the attribute request (selector TAB '!'),
// whose reply fills the four attribute lists for the information and views
// dialogs, and the fetch of one alternate view of an item.
#pragma once

#include <string_view>

#include "engine/transaction.h"
#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"

// Over the transaction's connection: the item's display string goes to
// DialogText, its attribute blocks to Engine.Attributes (empty when the
// server is no Gopher+ server or the request fails).
void RequestAttributes(const GopherItem& item);

// The item fetched again as the view named (selector TAB '+' view CR LF)
// and handled as its type says. A name that would break the request line
// fetches nothing and shows the idle banner. Returns as GopherTransaction.
DirectoryPage* FetchView(DirectoryPage* page, GopherItem* item, std::string_view viewName,
                         SaveMode save);
