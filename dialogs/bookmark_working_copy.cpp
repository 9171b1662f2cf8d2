/*
 * Keeps a doubly linked list of GopherItem records behind a head record, with count following each
 * append and delete. The head gives every real record a previous neighbour, which lets Unlink and
 * SwapWithNext work on the first bookmark without a special case. BuildWorkingCopy fills the list
 * through AppendRecord, and RecordAt and IndexOf translate between positions and records.
 */
#include "dialogs/bookmark_working_copy.h"

namespace {

GopherItem* LastRecord(const WorkingCopy& copy) {
    GopherItem* last = copy.head;
    while (last->next)
        last = last->next;
    return last;
}

// The new record's links are set from before->next first, since the last step overwrites it.
void LinkAfter(GopherItem* before, GopherItem* record) {
    record->previous = before;
    record->next = before->next;
    if (before->next)
        before->next->previous = record;
    before->next = record;
}

// Not for the head, which has no previous record.
void Unlink(GopherItem* record) {
    record->previous->next = record->next;
    if (record->next)
        record->next->previous = record->previous;
    record->next = nullptr;
    record->previous = nullptr;
}

}  // namespace

// Anything copy still holds is overwritten, not freed, so it has to be empty on entry.
bool BuildWorkingCopy(const GopherItem* sourceHead, WorkingCopy* copy) {
    *copy = WorkingCopy{};
    copy->head = NewGopherItem(-1);
    if (!copy->head)
        return false;
    for (const GopherItem* bookmark = sourceHead ? sourceHead->next : nullptr; bookmark;
         bookmark = bookmark->next) {
        GopherItem* record = AppendRecord(copy);
        if (!record ||
            !record->setStrings(bookmark->display(), bookmark->selector(), bookmark->host())) {
            // A record whose strings failed is already linked, so it is freed with the rest.
            ReleaseWorkingCopy(copy);
            return false;
        }
        record->index = bookmark->index;
        record->type = bookmark->type;
        record->port = bookmark->port;
    }
    return true;
}

GopherItem* RecordAt(const WorkingCopy& copy, std::int32_t index) {
    if (index < 0 || !copy.head)
        return nullptr;
    GopherItem* record = copy.head->next;
    for (std::int32_t step = 0; record && step < index; ++step)
        record = record->next;
    return record;
}

std::int32_t IndexOf(const WorkingCopy& copy, const GopherItem* record) {
    std::int32_t index = 0;
    for (const GopherItem* at = copy.head ? copy.head->next : nullptr; at; at = at->next, ++index) {
        if (at == record)
            return index;
    }
    return -1;
}

GopherItem* AppendRecord(WorkingCopy* copy) {
    GopherItem* record = NewGopherItem(copy->count);
    if (!record)
        return nullptr;
    LinkAfter(LastRecord(*copy), record);
    ++copy->count;
    return record;
}

void DeleteRecord(WorkingCopy* copy, GopherItem* record) {
    Unlink(record);
    delete record;
    --copy->count;
}

bool SwapWithNext(GopherItem* record) {
    GopherItem* following = record->next;
    if (!following)
        return false;
    Unlink(following);
    // In A B C, swapping B unlinks C and puts it back after A: A C B. The index fields keep their
    // values.
    LinkAfter(record->previous, following);
    return true;
}

void ReleaseWorkingCopy(WorkingCopy* copy) {
    ReleaseItemList(copy->head);
    *copy = WorkingCopy{};
}
