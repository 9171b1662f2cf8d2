// One entry of a Gopher menu; also a bookmark and the scratch copy a caller
// hands to the engine. Records form lists linked both ways, head first.
//
// The three strings live in one block sized to their text, allocated with
// the record itself when the engine makes an item from a menu line, so a
// listing of many items costs about what its lines cost on the wire; the
// records of a listing share one copy of a host they repeat. Every setter
// cuts its value to the field's capacity (capacity - 1 characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>

class ItemArena;

// Whether a maker of items must look for an embedded NUL (which ends a
// string as it would a C string copy) or already knows there is none.
enum class ItemText { MayHoldNul, HoldsNoNul };

// A read-only view of one of an item's strings, always NUL-terminated. It is
// valid until the next setter call on the item it came from.
class ItemString {
  public:
    ItemString(const char* text, std::size_t length) : text_(text), length_(length) {}

    const char* c_str() const { return text_; }
    std::string_view view() const { return {text_, length_}; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    char operator[](std::size_t i) const { return i < length_ ? text_[i] : '\0'; }
    char back() const { return length_ ? text_[length_ - 1u] : '\0'; }

    friend bool operator==(ItemString a, std::string_view b) { return a.view() == b; }

  private:
    const char* text_;
    std::size_t length_;
};

struct GopherItem {
    static constexpr std::size_t kDisplayCapacity = 100;
    static constexpr std::size_t kSelectorCapacity = 512;
    static constexpr std::size_t kHostCapacity = 100;

    // Counts beyond 32,767 must index correctly, so the index is 32-bit.
    std::int32_t index = 0;
    char type = '0';
    std::int16_t port = 0;
    std::uint16_t gopherPlus = 0;

  private:
    // Kept beside the small fields so the record packs into 40 bytes.
    std::uint16_t selectorLength_ = 0;
    std::uint8_t displayLength_ = 0;
    std::uint8_t hostLength_ = 0;
    // Display and selector sit in the record's own allocation, the host
    // there or in an earlier record's, and none is freed apart.
    bool trailingText_ = false;
    // The record came from an ItemArena and goes back to it.
    bool inArena_ = false;

  public:
    GopherItem* next = nullptr;
    GopherItem* previous = nullptr;

    GopherItem() = default;
    // Records made with trailing text are freed by the same delete as others.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    // Every delete of a record: back to its arena or to the heap.
    static void operator delete(GopherItem* item, std::destroying_delete_t) noexcept;
    // A copy carries the data, never the links: it belongs to no list.
    GopherItem(const GopherItem& other);
    // Assigning into a listed record replaces its data and keeps its place.
    GopherItem& operator=(const GopherItem& other);
    ~GopherItem();

    ItemString display() const { return {textAt(0), displayLength_}; }
    ItemString selector() const { return {textAt(displayLength_ + 1u), selectorLength_}; }
    ItemString host() const {
        if (trailingText_)
            return {text_, hostLength_};
        return {textAt(displayLength_ + 1u + selectorLength_ + 1u), hostLength_};
    }

    // Each returns false, leaving the item unchanged, when memory runs out.
    bool setDisplay(std::string_view text);
    bool setSelector(std::string_view text);
    bool setHost(std::string_view text);
    bool setStrings(std::string_view display, std::string_view selector, std::string_view host);

  private:
    friend GopherItem* NewGopherItem(std::int32_t, std::string_view, std::string_view,
                                     std::string_view, ItemArena*, ItemText);

    const char* textAt(std::size_t offset) const {
        if (trailingText_)
            return reinterpret_cast<const char*>(this + 1) + offset;
        return text_ ? text_ + offset : "";
    }
    void adoptText(const char* text, bool trailing, std::string_view display,
                   std::string_view selector, std::string_view host);

    // With trailing text, display and selector follow the record and this is
    // the host, after them or shared with other records of its arena block;
    // otherwise the separate block of all three strings, or null.
    const char* text_ = nullptr;
};

// A fresh record as the engine makes it: type '0', empty strings, port 0,
// no Gopher+ field, no links. Null when memory runs out.
GopherItem* NewGopherItem(std::int32_t index);
// The same with its strings (cut to capacity), in one allocation: from the
// arena when one is given (the records of a listing), else from the heap.
GopherItem* NewGopherItem(std::int32_t index, std::string_view display, std::string_view selector,
                          std::string_view host, ItemArena* arena = nullptr,
                          ItemText text = ItemText::MayHoldNul);

// An unlinked copy of item (the scratch copy of a transaction). Null when
// memory runs out.
GopherItem* CopyGopherItem(const GopherItem& item);

// Frees head and every item after it; the one release function of an item list.
void ReleaseItemList(GopherItem* head);
