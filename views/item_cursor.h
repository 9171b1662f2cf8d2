// Finding the item at an index of the current list without walking it from
// its head each time: the last item found is remembered, and the list is
// linked both ways, so reaching row P of a long list costs the distance from
// the last row reached, not P.
#pragma once

#include <cstdint>

struct GopherItem;

namespace views {

// The item at index of views::CurrentItems(). The walk stops at the ends of
// the list: an index past the last item gives the last item, a negative one
// the first. Null only when there is no list.
GopherItem* ItemAt(std::int32_t index);
bool HasItems();
// Items in the current list (counted once per list).
std::int32_t ListLength();
// The list that is about to become the current items, with its length and
// last item when its maker knows them (else it is counted when asked): what
// was remembered of the old list goes, even should the new list's head
// take a freed head's address.
void AdoptList(const GopherItem* head, std::int32_t length, GopherItem* last);

}  // namespace views
