// The private copy of the bookmarks that the Book Marks dialog edits: a head
// record that carries no bookmark, then one GopherItem per bookmark, linked
// both ways, in list order. A list index stands for the record at that place.
#pragma once

#include <cstdint>

#include "gopher/gopher_item.h"

struct WorkingCopy {
    GopherItem* head = nullptr;
    // 32-bit, as BookmarkCount is: a bookmark file may list more than 32,767.
    std::int32_t count = 0;
};

// A copy of every bookmark behind source's head (its index, type, strings
// and port; Gopher+ flag 0). False, with nothing held, when memory runs out.
bool BuildWorkingCopy(const GopherItem* sourceHead, WorkingCopy* copy);

// The record at index (0 for the first bookmark); null outside the list.
GopherItem* RecordAt(const WorkingCopy& copy, std::int32_t index);
// The place of record in the list; -1 when it is not there.
std::int32_t IndexOf(const WorkingCopy& copy, const GopherItem* record);

// A blank record linked after the last one and counted; null when memory
// runs out.
GopherItem* AppendRecord(WorkingCopy* copy);
// Unlinks record (joining its neighbours), frees it and uncounts it.
void DeleteRecord(WorkingCopy* copy, GopherItem* record);
// The record and the one after it change places; false when it is the last.
bool SwapWithNext(GopherItem* record);

// Frees the head and every record; the copy is empty afterwards.
void ReleaseWorkingCopy(WorkingCopy* copy);
