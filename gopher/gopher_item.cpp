/*
 * Makes, changes, copies and frees menu records whose three strings are reached through one
 * pointer and three lengths. A record made with text gets it in the same allocation, directly
 * behind the struct, from the heap or an arena. A successful setter call moves all three strings
 * to a separate heap block, and trailingText_ records which layout holds. That flag and inArena_
 * decide what the destructor and delete free, so adoptText sets pointer, flag and lengths
 * together.
 */
#include "gopher/gopher_item.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>

#include "gopher/item_arena.h"

namespace {

// Cuts at the capacity and at an embedded NUL, as a C string copy into the
// fixed field would.
std::string_view CutToCapacity(std::string_view text, std::size_t capacity,
                               ItemText check = ItemText::MayHoldNul) {
    // A text known to hold no NUL skips the search, and npos then leaves the capacity as the only
    // bound: 150 bytes for a capacity of 100 keep 99.
    const std::size_t nul = check == ItemText::MayHoldNul ? text.find('\0') : text.npos;
    return text.substr(0, std::min(nul, capacity - 1u));
}

// Counts one NUL for each string, so lengths 4, 2 and 9 need 18 bytes; three empty strings need no
// block at all.
std::size_t TextBytes(std::string_view display, std::string_view selector, std::string_view host) {
    const std::size_t length = display.size() + selector.size() + host.size();
    return length == 0 ? 0 : length + 3u;
}

// Each part NUL-terminated, one after another; returns where the next begins.
char* CopyText(char* out, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
        if (!part.empty())
            std::memcpy(out, part.data(), part.size());
        out[part.size()] = '\0';
        out += part.size() + 1u;
    }
    return out;
}

}  // namespace

void* GopherItem::operator new(std::size_t size) {
    return ::operator new(size);
}

void* GopherItem::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}

void GopherItem::operator delete(void* block) noexcept {
    ::operator delete(block);
}

// inArena_ is read first because the record's fields are gone once its destructor has run, and a
// destroying delete must run the destructor itself.
void GopherItem::operator delete(GopherItem* item, std::destroying_delete_t) noexcept {
    const bool inArena = item->inArena_;
    item->~GopherItem();
    if (inArena)
        ItemArena::release(item);
    else
        ::operator delete(item);
}

// Trailing text goes with the record or its arena block; only the separate block is freed here,
// and it may be null.
GopherItem::~GopherItem() {
    if (!trailingText_)
        delete[] text_;
}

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

    char* block = nullptr;
    if (const std::size_t bytes = TextBytes(display, selector, host)) {
        // The arguments may point into the old block, so it stays alive until
        // the new one is filled.
        block = new (std::nothrow) char[bytes];
        if (!block)
            return false;
        CopyText(block, {display, selector, host});
    }
    if (!trailingText_)
        delete[] text_;
    // From here textAt reads the separate block; the bytes behind a record made with trailing text
    // stay unused until the record is freed.
    adoptText(block, false, display, selector, host);
    return true;
}

void GopherItem::adoptText(const char* text, bool trailing, std::string_view display,
                           std::string_view selector, std::string_view host) {
    text_ = text;
    trailingText_ = trailing;
    // The casts lose nothing, since the callers cut first: at most 99, 511 and 99 bytes.
    displayLength_ = static_cast<std::uint8_t>(display.size());
    selectorLength_ = static_cast<std::uint16_t>(selector.size());
    hostLength_ = static_cast<std::uint8_t>(host.size());
}

GopherItem* NewGopherItem(std::int32_t index) {
    GopherItem* item = new (std::nothrow) GopherItem;
    if (item)
        item->index = index;
    return item;
}

GopherItem* NewGopherItem(std::int32_t index, std::string_view display, std::string_view selector,
                          std::string_view host, ItemArena* arena, ItemText check) {
    display = CutToCapacity(display, GopherItem::kDisplayCapacity, check);
    selector = CutToCapacity(selector, GopherItem::kSelectorCapacity, check);
    host = CutToCapacity(host, GopherItem::kHostCapacity, check);
    if (arena) {
        // The arena adds the host after these bytes, or points at an equal one it already stored,
        // so only the NULs of display and selector are counted.
        const std::size_t bytes = sizeof(GopherItem) + display.size() + selector.size() + 2u;
        const ItemArena::RecordWithText placed = arena->allocate(bytes, host);
        if (!placed.record)
            return nullptr;
        // The global form is needed because the class's own operator new hides placement new.
        auto* item = ::new (placed.record) GopherItem;
        item->index = index;
        item->inArena_ = true;
        CopyText(reinterpret_cast<char*>(item + 1), {display, selector});
        item->adoptText(placed.text, true, display, selector, host);
        return item;
    }
    const std::size_t bytes = TextBytes(display, selector, host);
    void* block = ::operator new(sizeof(GopherItem) + bytes, std::nothrow);
    if (!block)
        return nullptr;
    auto* item = ::new (block) GopherItem;
    item->index = index;
    // With no text the record keeps a null text_ and trailingText_ false, so textAt yields empty
    // strings.
    if (bytes) {
        char* hostText = CopyText(reinterpret_cast<char*>(item + 1), {display, selector});
        CopyText(hostText, {host});
        item->adoptText(hostText, true, display, selector, host);
    }
    return item;
}

// No arena is passed, so the copy sits on the heap and doesn't keep a listing's block alive.
GopherItem* CopyGopherItem(const GopherItem& item) {
    GopherItem* copy = NewGopherItem(item.index, item.display(), item.selector(), item.host());
    if (!copy)
        return nullptr;
    copy->type = item.type;
    copy->port = item.port;
    copy->gopherPlus = item.gopherPlus;
    return copy;
}

void ReleaseItemList(GopherItem* head) {
    while (head) {
        GopherItem* next = head->next;
        delete head;
        head = next;
    }
}
