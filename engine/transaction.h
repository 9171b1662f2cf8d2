// The one network exchange through which every request runs: resolve,
// connect, hand the connection to the path of the item's type, close. It
// blocks, with the blocking hook dispatching messages meanwhile; the shell's
// Busy flag keeps a second transaction out.
#pragma once

#include <cstdint>

#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"

// Starts Windows Sockets 1.1; 0 on success, else its error code.
int StartSockets();
void StopSockets();

// mode 0 opens the item, 1 to 5 fetch its Gopher+ attributes, any other
// value only connects and closes. save 1 keeps the item (a file, or a
// bookmark); reuse 1 reads a listing into page itself. item is the caller's
// scratch copy and may be changed. Returns the page now holding a new
// listing, else page unchanged.
DirectoryPage* GopherTransaction(DirectoryPage* page, GopherItem* item, std::int16_t mode,
                                 std::int16_t save, std::int16_t reuse);

// Abandons the exchange in progress: the pending call fails, the socket is
// closed without lingering. Returns 1.
int CancelTransfer();
