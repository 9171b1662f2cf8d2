// The Details group of the Book Marks dialog: the name, type, host, port and
// selector of one bookmark, shown from a record and read back into one.
#pragma once

#include "gopher/gopher_item.h"
#include "platform/base/types.h"
#include "resources/resource_ids.h"

// The type box's entries: the type table's names in table order, so entry
// i stands for row i.
void FillTypeBox(win::HWND dialog);

// The five fields are read-only except while a bookmark is added or modified.
void SetDetailsReadOnly(win::HWND dialog, bool readOnly);

// No type box entry is selected for a type character in no row of the table.
void ShowDetails(win::HWND dialog, const GopherItem& record);

// Fills record from the fields, each cut to its field's capacity; a port
// that is not a number from 0 to 65535 becomes 0. With no type box entry
// selected the record gets typeWhenNoneChosen. False, with the record
// unchanged, when memory runs out.
bool ReadDetails(win::HWND dialog, char typeWhenNoneChosen, GopherItem* record);
