// A CSO phone-book query over the connection the transaction has made: the
// "fields" exchange and the lookup form when the user asked for it, then
// the query, whose answer is written into a text file and opened as a text
// document.
#pragma once

#include "engine/user_request.h"
#include "gopher/gopher_item.h"

// request is a PhoneBookQuery or a PhoneBookForm. The item's type becomes
// '0' once the answer is received, so the text association opens it.
void QueryPhoneBook(GopherItem& item, const UserRequest& request);
