// The one network exchange through which every request runs: resolve,
// connect, hand the connection to the path of the item's type, close. It
// blocks, with the blocking hook dispatching messages meanwhile; the shell's
// Busy flag keeps a second transaction out.
#pragma once

#include <cstdint>

#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"
#include "gopher/save_mode.h"

// Starts Windows Sockets 1.1; 0 on success, else its error code.
int StartSockets();
void StopSockets();

// What the transaction does once it is connected.
enum class TransactionMode : std::int16_t {
    // Opens the item as its type says.
    Open = 0,
    // Fetch the item's Gopher+ attributes, for the information dialog and
    // for the alternate views dialog.
    Attributes = 1,
    Views = 4,
    // Connects and closes, nothing more.
    ConnectOnly = 7,
};

// Whether a listing makes a new page of the history or is read into the
// page it was asked for (a revisit).
enum class ReuseMode : std::int16_t {
    NewPage = 0,
    SamePage = 1,
};

// Keeping a directory, a search or a terminal session keeps a bookmark of
// it; keeping a document keeps its file. item is the caller's scratch copy
// and may be changed. Returns the page now holding a new listing, else
// page unchanged.
DirectoryPage* GopherTransaction(DirectoryPage* page, GopherItem* item, TransactionMode mode,
                                 SaveMode save, ReuseMode reuse);

// Abandons the exchange in progress: the pending call fails, the socket is
// closed without lingering. Returns 1.
int CancelTransfer();
