/*
 * Keeps an item's display string, selector and host in one heap block, each ended by a NUL, with
 * their lengths stored beside it. The setters for a single string pass the other two back through
 * setStrings, which rebuilds the whole block, so a failed allocation leaves the old text as it
 * was. The free functions create, copy and release heap items and report a lack of memory as null.
 */
#include "engine/gopher_item.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Cuts at the capacity and at an embedded NUL, as a C string copy into the
// fixed field would.
std::string_view CutToCapacity(std::string_view text, std::size_t capacity) {
    return text.substr(0, std::min(text.find('\0'), capacity - 1u));
}

}  // namespace

// The list links are not taken over from other. A constructor cannot return setStrings' failure,
// which shows only as a copy without text.
GopherItem::GopherItem(const GopherItem& other)
    : index(other.index), type(other.type), port(other.port), gopherPlus(other.gopherPlus) {
    setStrings(other.display(), other.selector(), other.host());
}

GopherItem& GopherItem::operator=(const GopherItem& other) {
    if (this == &other)
        return *this;
    index = other.index;
    type = other.type;
    port = other.port;
    gopherPlus = other.gopherPlus;
    setStrings(other.display(), other.selector(), other.host());
    return *this;
}

bool GopherItem::setDisplay(std::string_view text) {
    return setStrings(text, selector(), host());
}

bool GopherItem::setSelector(std::string_view text) {
    return setStrings(display(), text, host());
}

bool GopherItem::setHost(std::string_view text) {
    return setStrings(display(), selector(), text);
}

bool GopherItem::setStrings(std::string_view display, std::string_view selector,
                            std::string_view host) {
    display = CutToCapacity(display, kDisplayCapacity);
    selector = CutToCapacity(selector, kSelectorCapacity);
    host = CutToCapacity(host, kHostCapacity);

    std::unique_ptr<char[]> block;
    const std::size_t textLength = display.size() + selector.size() + host.size();
    // Three empty strings need no block, and text_ becomes null. Otherwise "Docs", "" and "host"
    // take 4 + 0 + 4 bytes and three NULs, 11 in all.
    if (textLength != 0) {
        // The arguments may point into the old block, so it stays alive until
        // the new one is filled.
        block.reset(new (std::nothrow) char[textLength + 3u]);
        if (!block)
            return false;
        char* out = block.get();
        for (std::string_view part : {display, selector, host}) {
            // An empty view may carry a null data pointer, which memcpy must not be given even for
            // zero bytes.
            if (!part.empty())
                std::memcpy(out, part.data(), part.size());
            out[part.size()] = '\0';
            out += part.size() + 1u;
        }
    }
    // This frees the old block, so views into it dangle from here on; only their sizes are still
    // used.
    text_ = std::move(block);
    displayLength_ = static_cast<std::uint8_t>(display.size());
    selectorLength_ = static_cast<std::uint16_t>(selector.size());
    hostLength_ = static_cast<std::uint8_t>(host.size());
    return true;
}

std::size_t GopherItem::textBytes() const {
    return text_ ? displayLength_ + selectorLength_ + hostLength_ + 3u : 0u;
}

GopherItem* NewGopherItem(std::int32_t index) {
    GopherItem* item = new (std::nothrow) GopherItem;
    if (item)
        item->index = index;
    return item;
}

GopherItem* CopyGopherItem(const GopherItem& item) {
    GopherItem* copy = new (std::nothrow) GopherItem(item);
    // Text in the source but none in the copy means the copy constructor ran out of memory.
    if (copy && copy->textBytes() == 0 && item.textBytes() != 0) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void ReleaseItemList(GopherItem* head) {
    while (head) {
        // The link has to be read before the item that holds it is deleted.
        GopherItem* next = head->next;
        delete head;
        head = next;
    }
}
