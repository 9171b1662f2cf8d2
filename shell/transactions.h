// Every fetch the shell starts runs through here, so that closing the main
// window during one can wait until nothing uses the pages and lists any more.
#pragma once

#include <string_view>

#include "engine/transaction.h"
#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"

// GopherTransaction on CurrentPage with the caller's scratch copy; the page
// it returns becomes CurrentPage and is returned. Nothing is started once
// the main window has been closed.
DirectoryPage* RunTransaction(GopherItem* scratch, TransactionMode mode = TransactionMode::Open,
                              SaveMode save = SaveMode::View, ReuseMode reuse = ReuseMode::NewPage);

// FetchView of the scratch copy's view named, the same way.
DirectoryPage* RunViewTransaction(GopherItem* scratch, std::string_view view, SaveMode save);

// The same on a private copy of item, released afterwards. When no copy can
// be made nothing is fetched and CurrentPage is returned.
DirectoryPage* RunTransactionOnCopy(const GopherItem& item,
                                    TransactionMode mode = TransactionMode::Open,
                                    SaveMode save = SaveMode::View,
                                    ReuseMode reuse = ReuseMode::NewPage);

// A transaction is under way (it may be waiting on the network).
bool TransactionRunning();

// A transfer is under way, with Busy or without it (history revisits and
// Gopher+ requests): shows "Previous connection in progress" and returns
// true, since Windows Sockets take one blocking call at a time.
bool RefusedDuringTransfer();
