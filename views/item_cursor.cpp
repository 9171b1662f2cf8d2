#include "views/item_cursor.h"

#include "engine/engine_state.h"
#include "engine/gopher_item.h"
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

}  // namespace

GopherItem* ItemAt(std::int32_t index) {
    GopherItem* head = Engine.CurrentItems;
    if (!head)
        return nullptr;
    if (index < 0)
        index = 0;
    if (View.CursorList != head || !View.CursorItem) {
        View.CursorList = head;
        View.CursorItem = head;
        View.CursorIndex = 0;
    }
    std::int32_t reached = 0;
    GopherItem* item = nullptr;
    const std::int32_t fromCursor =
        index > View.CursorIndex ? index - View.CursorIndex : View.CursorIndex - index;
    if (index <= fromCursor) {
        item = WalkFrom(head, 0, index, &reached);
    } else {
        item = WalkFrom(View.CursorItem, View.CursorIndex, index, &reached);
        // A backward link missing in the middle of the list: count from the head.
        if (reached > index)
            item = WalkFrom(head, 0, index, &reached);
    }
    View.CursorItem = item;
    View.CursorIndex = reached;
    return item;
}

std::int32_t ListLength() {
    GopherItem* head = Engine.CurrentItems;
    if (!head)
        return 0;
    if (View.CountedList != head) {
        std::int32_t length = 0;
        for (const GopherItem* item = head; item; item = item->next)
            ++length;
        View.CountedList = head;
        View.CountedLength = length;
    }
    return View.CountedLength;
}

}  // namespace views
