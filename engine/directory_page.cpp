/*
 * Frees a chain of pages linked through nextPage; null is allowed.
 */
#include "engine/directory_page.h"

void ReleasePageChain(DirectoryPage* first) {
    while (first) {
        // Read before the delete destroys the link.
        DirectoryPage* next = first->nextPage;
        delete first;
        first = next;
    }
}
