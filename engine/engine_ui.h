// Everything the engine asks of the rest of the program, in one place: the
// status line and the busy cursor, the prompts and the Telnet notice,
// bookmarks, what becomes of pages and of the listing on display, the
// window that owns what the engine opens, the download directory and the
// associations. The shell implements it and installs it before the first
// transaction.
#pragma once

#include <cstdint>
#include <string>

#include "gopher/association.h"
#include "gopher/cso_field.h"
#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"
#include "gopher/listing_parser.h"
#include "platform/base/types.h"
#include "resources/resource_ids.h"

// askCsoQuery's answer when the user wants the full lookup form ("&More...").
inline constexpr int kCsoMoreFields = kCsoQueryMoreButton;

class EngineUi {
  public:
    virtual ~EngineUi() = default;

    // ---- Notifications, sent so they take effect at once ------------------
    // The text of string id, followed by byteCount unless it is 0.
    virtual void showStatus(win::WORD id, win::DWORD byteCount) = 0;
    // One step of the busy cursor: a kBusyCursor code.
    virtual void stepBusyCursor(win::WORD code) = 0;
    // The main window behaves as idle from here on: a terminal session is
    // the terminal program's, not a transfer to wait for.
    virtual void endBusy() = 0;

    // ---- Prompts -------------------------------------------------------------
    // The window that owns the engine's dialogs and message boxes and the
    // applications it starts.
    virtual win::HWND ownerWindow() = 0;
    // Each prompt is cancelled (2) when its dialog cannot be shown, so
    // nothing goes out unconfirmed.
    // The search words for the index named in DialogText: 1 when the user
    // chose Search (the words are then in DialogText), 2 when cancelled.
    virtual int askSearchWords() = 0;
    // The quick query of the phone book named in DialogText: 1 when the
    // user chose Search (queryLine then holds the whole request line),
    // kCsoMoreFields for the lookup form, 2 when cancelled.
    virtual int askCsoQuery(std::string* queryLine) = 0;
    // The lookup form over the fields after head, for the phone book named
    // in DialogText: 1 with the whole request line in queryLine (it may be
    // longer than DialogText holds), 2 when cancelled.
    virtual int askCsoLookup(CsoField* head, std::string* queryLine) = 0;
    // The Telnet notice for the login name in DialogText: 1 for OK, 2 for
    // Cancel.
    virtual int showTelnetNotice() = 0;
    // Appends a copy of the item's address to the bookmarks and saves them:
    // 1, or 0 when memory ran out or the save failed (the user has been told).
    virtual int addBookmark(const GopherItem& item) = 0;

    // ---- Pages and the listing on display -----------------------------------
    // Where the selection stands on the page on display (first visible row
    // plus selected row), to be restored when the user comes back to it.
    virtual std::int32_t selectionOnDisplay() = 0;
    // A listing is to be fetched: the selection on display is hidden
    // meanwhile. Returns whether it was shown.
    virtual int listingStarted() = 0;
    // The fetch was cancelled before the server said anything: the selection
    // is as it was before listingStarted.
    virtual void listingDiscarded(int selectionShown) = 0;
    // A new page of the history: it gets its Recent entry, and the view
    // starts at its first row.
    virtual void pageCreated(const DirectoryPage& page) = 0;
    // The current items are about to be replaced by this listing: nothing
    // on display may point into the old list any more.
    virtual void listingReplaced(const Listing& listing) = 0;
    // The page holds the listing now on display.
    virtual void pageShown(const DirectoryPage& page) = 0;
    // The transaction is over; what shows the item repaints.
    virtual void transactionFinished() = 0;

    // ---- Settings ------------------------------------------------------------
    virtual std::string downloadDirectory() = 0;
    // The association list's head node (it carries no association).
    virtual const Association* associations() = 0;
};

void SetEngineUi(EngineUi* ui);
// The installed interface; the engine must not run without one.
EngineUi& CurrentEngineUi();
