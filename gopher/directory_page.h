// One fetched menu and its place in the navigation history. Pages form one
// chain in creation order (next) and back paths (parent); every page lives
// until the program ends.
#pragma once

#include <cstdint>
#include <optional>

#include "gopher/fixed_string.h"

struct GopherItem;

struct DirectoryPage {
    // 32-bit, like every count and index of a listing.
    std::int32_t number = 0;
    std::uint16_t gopherPlus = 0;
    FixedString<100> display;
    FixedString<512> selector;
    // Shorter than an item's host: a longer item host is cut when copied in.
    FixedString<80> host;
    std::int16_t port = 0;
    std::int32_t itemCount = 0;
    std::int32_t savedSelection = 0;
    // The words of the search whose result the page holds: a revisit asks
    // the search again rather than fetching its selector as a menu.
    std::optional<FixedString<256>> searchWords;
    DirectoryPage* nextPage = nullptr;
    DirectoryPage* parent = nullptr;
};

// Frees first and every page after it in the chain; the one release
// function of the page chain.
void ReleasePageChain(DirectoryPage* first);

// A new directory item that fetches the page again (a revisit, or a
// bookmark of the page itself); null when memory runs out. The caller owns it.
GopherItem* NewItemForPage(const DirectoryPage& page);
