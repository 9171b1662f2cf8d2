/*
 * Turns a page into a '1' item that fetches it again, and frees a chain of pages by reading each
 * nextPage before its page is deleted.
 */
#include "gopher/directory_page.h"

#include "gopher/gopher_item.h"

void ReleasePageChain(DirectoryPage* first) {
    while (first) {
        DirectoryPage* next = first->nextPage;
        delete first;
        first = next;
    }
}

GopherItem* NewItemForPage(const DirectoryPage& page) {
    GopherItem* item =
        NewGopherItem(0, page.display.view(), page.selector.view(), page.host.view());
    if (!item)
        return nullptr;
    item->type = '1';
    item->port = page.port;
    item->gopherPlus = page.gopherPlus;
    return item;
}
