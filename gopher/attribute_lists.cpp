/*
 * Frees each list through a reference to its head, which therefore ends up null.
 */
#include "gopher/attribute_lists.h"

void ReleaseAttributeLists(AttributeLists& lists) {
    for (AttributeLine*& head : lists.heads) {
        while (head) {
            AttributeLine* next = head->next;
            delete head;
            head = next;
        }
    }
}
