// The Gopher+ commands on the selected entry: its attribute information
// (command 138, a left double click on its marker) and its alternate views
// (command 308, a right double click on its marker), each an attribute
// request followed by its dialog.
#pragma once

#include "gopher/gopher_item.h"
#include "gopher/save_mode.h"

// On the caller's scratch copy of the entry.
void ShowAttributeInfo(GopherItem& scratch);
// A view chosen in the dialog is fetched again and handled as the entry's
// type says, kept in a file when save says so.
void ChooseAlternateView(GopherItem& scratch, SaveMode save);

// The menu commands, on a copy of the selected entry; refused while a
// transfer is under way, since the sockets take one blocking call at a time.
void AttributeInfoCommand();
void AlternateViewsCommand();
