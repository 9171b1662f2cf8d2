/*
 * Allocates the list's head and frees a list node by node; a null list frees nothing.
 */
#include "gopher/association.h"

Association* NewAssociationHead() {
    auto* head = new Association;
    head->type = '3';
    return head;
}

void ReleaseAssociationList(Association* head) {
    while (head) {
        Association* next = head->next;
        delete head;
        head = next;
    }
}
