/*
 * Turns row numbers into items of a doubly linked list, keeping in View the last item reached, the
 * list's length and its tail so that the next search starts close by. ItemAt clamps the index,
 * takes the nearest of the known items and walks from it. ListLength counts a list once and, in
 * doing so, finds the tail that ItemAt needs. Both recognise a list by its head's address, so
 * AdoptList has to run when the list is replaced.
 */
#include "views/item_cursor.h"

#include "gopher/gopher_item.h"
#include "views/view_context.h"
#include "views/view_state.h"

namespace views {

namespace {

GopherItem* WalkFrom(GopherItem* item, std::int32_t at, std::int32_t index, std::int32_t* reached) {
    while (at < index && item->next) {
        item = item->next;
        ++at;
    }
    while (at > index && item->previous) {
        item = item->previous;
        --at;
    }
    *reached = at;
    return item;
}

std::int32_t Distance(std::int32_t a, std::int32_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

GopherItem* ItemAt(std::int32_t index) {
    GopherItem* head = views::CurrentItems();
    if (!head)
        return nullptr;
    if (index < 0)
        index = 0;
    if (View.CursorList != head || !View.CursorItem) {
        View.CursorList = head;
        View.CursorItem = head;
        View.CursorIndex = 0;
    }
    // ListLength comes before the choice of a start because it also sets View.LastItem, used below
    // for the tail.
    const std::int32_t last = ListLength() - 1;
    if (index > last)
        index = last;
    // Start from whichever known item is nearest: the head, the cursor or the tail.
    GopherItem* start = head;
    std::int32_t startIndex = 0;
    if (Distance(View.CursorIndex, index) < index) {
        start = View.CursorItem;
        startIndex = View.CursorIndex;
    }
    // With 100 items, the cursor at 40 and index 90, the head is 90 steps away, the cursor 50 and
    // the tail 9, so the walk goes back from the tail.
    if (Distance(last, index) < Distance(startIndex, index)) {
        start = View.LastItem;
        startIndex = last;
    }
    std::int32_t reached = 0;
    GopherItem* item = WalkFrom(start, startIndex, index, &reached);
    // A backward link missing in the middle of the list: count from the head.
    if (reached != index)
        item = WalkFrom(head, 0, index, &reached);
    View.CursorItem = item;
    View.CursorIndex = reached;
    return item;
}

bool HasItems() {
    return views::CurrentItems() != nullptr;
}

std::int32_t ListLength() {
    GopherItem* head = views::CurrentItems();
    if (!head)
        return 0;
    if (View.CountedList != head) {
        std::int32_t length = 1;
        GopherItem* item = head;
        for (; item->next; item = item->next)
            ++length;
        View.CountedList = head;
        View.CountedLength = length;
        View.LastItem = item;
    }
    return View.CountedLength;
}

void AdoptList(const GopherItem* head, std::int32_t length, GopherItem* last) {
    View.CursorList = nullptr;
    View.CursorItem = nullptr;
    View.CursorIndex = 0;
    const bool known = head && last && length > 0;
    View.CountedList = known ? head : nullptr;
    View.CountedLength = known ? length : 0;
    View.LastItem = known ? last : nullptr;
}

}  // namespace views
