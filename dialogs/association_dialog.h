// The Application Association dialog (dialog 107): one association's
// extension, item type, application and execute flag, shown from
// EditedAssociation and written back into it by "&OK".
#pragma once

#include "gopher/association.h"
#include "platform/base/types.h"
#include "resources/resource_ids.h"

// What the configuration dialog hands to this dialog and takes back; its
// link is never used.
inline Association EditedAssociation;

// The dialog's client rectangle that shows the selected type's icon: in the
// gap between the extension field and the type box, level with them,
// wherever the dialog font's metrics put the two.
win::RECT TypeIconArea(win::HWND dialog);

// Modal, owned by owner (the configuration dialog): 1 when "&OK" wrote
// EditedAssociation, 2 for "&Cancel" (also when the dialog cannot be made).
int RunAssociationDialog(win::HWND owner);
