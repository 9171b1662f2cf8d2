// An application association: which program opens received files of one
// item type and extension. The list sits behind a head node that is never
// an association, singly linked in the order it is matched.
#pragma once

#include "gopher/fixed_string.h"

struct Association {
    FixedString<10> extension;     // without the dot, e.g. "TXT"
    char type = ' ';               // item type character the association also matches
    FixedString<257> application;  // command line; may hold "%1"
    int execute = 0;               // run the application when the download is complete
    Association* next = nullptr;
};

// The association list: a head node of type '3', then the associations.
Association* NewAssociationHead();
// Frees the head and every association after it; the one release function
// of an association list.
void ReleaseAssociationList(Association* head);
