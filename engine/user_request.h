// What the user is asked before a connection is made: the words of an index
// search and the query of a phone book. Asking first means no server holds
// an idle connection while someone types, and Cancel costs no connection.
#pragma once

#include <optional>
#include <string>

#include "engine/transaction.h"
#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"

struct UserRequest {
    enum class Kind {
        // Nothing to ask: the item's own request goes out.
        None,
        // text: the search words, sent after the selector and a TAB.
        SearchWords,
        // text: the complete query line, CR LF included.
        PhoneBookQuery,
        // The phone book's fields are to be asked for, then the lookup form.
        PhoneBookForm,
    };
    Kind kind = Kind::None;
    std::string text;
};

// The request the exchange is to carry, asked of the user when the item's
// type needs it; a search page being revisited asks its own words again.
// Nothing when the user cancelled (the idle banner is then shown).
std::optional<UserRequest> AskBeforeConnecting(const DirectoryPage* page, const GopherItem& item,
                                               TransactionMode mode, SaveMode save,
                                               ReuseMode reuse);
