/*
 * Allocates and frees the field list; releasing null does nothing.
 */
#include "gopher/cso_field.h"

#include <new>

CsoField* NewCsoFieldList() {
    return new (std::nothrow) CsoField;
}

void ReleaseCsoFieldList(CsoField* head) {
    while (head) {
        CsoField* next = head->next;
        delete head;
        head = next;
    }
}
