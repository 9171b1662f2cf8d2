// The engine's process-wide state: one instance, reset by tests.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/temporary_files.h"
#include "gopher/attribute_lists.h"
#include "gopher/cso_field.h"
#include "gopher/directory_page.h"
#include "gopher/fixed_string.h"
#include "gopher/gopher_item.h"
#include "platform/base/types.h"

// The socket handle no socket has (INVALID_SOCKET): the state is kept apart
// from the sockets header, which clashes with the system's socket headers.
inline constexpr win::UINT kNoSocket = ~win::UINT{0};

struct CsoFieldListRelease {
    void operator()(CsoField* head) const { ReleaseCsoFieldList(head); }
};

struct EngineState {
    // ---- Pages and items ---------------------------------------------------
    DirectoryPage* CurrentPage = nullptr;
    DirectoryPage* FirstPage = nullptr;
    // Owned here: replaced as a whole by each successful listing.
    GopherItem* CurrentItems = nullptr;
    std::int32_t PageCounter = 0;
    // Display strings, search words, queries and view names going to and
    // from the engine's dialogs.
    FixedString<256> DialogText;
    // The fields the last phone book described, behind their head node:
    // rebuilt by each "More...", read by the lookup form.
    std::unique_ptr<CsoField, CsoFieldListRelease> CsoFields;
    // The last attribute reply's blocks, until the Gopher+ dialog shown
    // after it releases them.
    AttributeLists Attributes;

    // ---- The transaction in progress ---------------------------------------
    // Its one socket (a win::SOCKET), where CancelTransfer finds it.
    win::UINT Socket = kNoSocket;
    bool TransferActive = false;
    // The user cancelled it: "Request Canceled." stays up while it unwinds,
    // and what it would have made is not made.
    bool TransferCancelled = false;
    // The Gopher+ view the open in progress asks for; empty for the item's
    // usual form.
    FixedString<256> RequestedView;

    // ---- Files named while viewing, deleted when the program ends ----------
    TemporaryFileList TemporaryFiles;
};

inline EngineState Engine;
