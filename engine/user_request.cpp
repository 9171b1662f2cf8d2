/*
 * Decides what a request must carry before any socket is opened, and asks the user for it where
 * needed. AskBeforeConnecting picks between an empty request, the words stored with a page and one
 * of two dialogs. An empty optional means the user cancelled, which differs from a request of kind
 * None.
 */
#include "engine/user_request.h"

#include "engine/engine_state.h"
#include "engine/engine_ui.h"
#include "engine/notifications.h"
#include "gopher/item_types.h"
#include "resources/resource_ids.h"

namespace {

std::optional<UserRequest> AskSearchWords(const GopherItem& item) {
    // DialogText works in both directions: it holds the item's title when the dialog opens and the
    // typed words once it returns 1.
    Engine.DialogText = item.display().view();
    if (CurrentEngineUi().askSearchWords() != 1) {
        ShowStatus(kStatusIdleBanner);
        return std::nullopt;
    }
    return UserRequest{UserRequest::Kind::SearchWords, std::string(Engine.DialogText.view())};
}

std::optional<UserRequest> AskPhoneBookQuery(const GopherItem& item) {
    Engine.DialogText = item.display().view();
    UserRequest request;
    switch (CurrentEngineUi().askCsoQuery(&request.text)) {
        case 1:
            request.kind = UserRequest::Kind::PhoneBookQuery;
            return request;
        case kCsoMoreFields:
            // Only the kind matters here, as QueryPhoneBook replaces the text with the query its
            // lookup form builds.
            request.kind = UserRequest::Kind::PhoneBookForm;
            return request;
        default:
            ShowStatus(kStatusIdleBanner);
            return std::nullopt;
    }
}

}  // namespace

std::optional<UserRequest> AskBeforeConnecting(const DirectoryPage* page, const GopherItem& item,
                                               TransactionMode mode, SaveMode save,
                                               ReuseMode reuse) {
    // Keeping an item, fetching attributes and merely connecting need no input, so a search kept
    // as a bookmark asks for no words.
    if (mode != TransactionMode::Open || save != SaveMode::View)
        return UserRequest{};
    // Tested before the item's type, so a revisit repeats its search without a dialog. A page
    // without stored words falls through and is asked like a new one.
    if (reuse == ReuseMode::SamePage && page && page->searchWords)
        return UserRequest{UserRequest::Kind::SearchWords, std::string(page->searchWords->view())};
    switch (HowItemOpens(item.type)) {
        case ItemOpening::Search:
            return AskSearchWords(item);
        case ItemOpening::PhoneBook:
            return AskPhoneBookQuery(item);
        default:
            return UserRequest{};
    }
}
