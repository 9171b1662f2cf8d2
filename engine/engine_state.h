// The engine's process-wide state: one instance, reset by tests.
#pragma once

#include <cstdint>

#include "gopher/directory_page.h"
#include "gopher/fixed_string.h"
#include "gopher/gopher_item.h"

struct EngineState {
    DirectoryPage* CurrentPage = nullptr;
    DirectoryPage* FirstPage = nullptr;
    // Owned here: replaced as a whole by each successful listing.
    GopherItem* CurrentItems = nullptr;
    std::int32_t PageCounter = 0;
    // Display strings, search words, queries and view names going to and
    // from the engine's dialogs.
    FixedString<256> DialogText;
};

inline EngineState Engine;
