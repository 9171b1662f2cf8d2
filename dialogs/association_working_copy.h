// The configuration dialog's own copy of the association list: edited freely,
// then handed to the settings as a whole or thrown away.
#pragma once

#include "gopher/association.h"

struct AssociationWorkingCopy {
    Association* head = nullptr;  // a head node as the settings' list has
    int count = 0;                // the associations behind it
};

// A deep copy of the list behind head, in its order.
AssociationWorkingCopy CopyAssociationList(const Association* head);

// The association at index, counted from 0; null when there is none.
Association* AssociationAt(const AssociationWorkingCopy& copy, int index);

// Extension, type, application and execute flag of source; the link stays.
void CopyAssociationFields(const Association& source, Association* target);

// A new last association holding record's fields.
void AppendAssociation(AssociationWorkingCopy* copy, const Association& record);

// Unlinks and frees the association at index; false when there is none.
bool RemoveAssociationAt(AssociationWorkingCopy* copy, int index);

// Frees the copy, head included, and leaves it empty.
void ReleaseWorkingCopy(AssociationWorkingCopy* copy);
