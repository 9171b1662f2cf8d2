// Where the records of one listing live: large blocks filled one record
// after another, so a menu of 100,000 items costs its records and text plus
// a few allocations, not one allocation (and its bookkeeping) per item.
// Each block counts the records still in it and goes back to the system
// with the last of them, so a record may be freed alone (delete) and a
// listing's blocks go when its list is released.
#pragma once

#include <cstddef>
#include <string_view>

class ItemArena {
  public:
    ItemArena() = default;
    ItemArena(const ItemArena&) = delete;
    ItemArena& operator=(const ItemArena&) = delete;
    // The records made stay; the arena only stops adding to its block.
    ~ItemArena();

    // Room for one record of at most kLargestRecord bytes, 8-byte aligned;
    // null when memory runs out.
    void* allocate(std::size_t bytes);

    // A record with its own text is `bytes` long, and `text` (a field most
    // records of a listing repeat, as the host) follows NUL-terminated, in
    // the same record or in an earlier one of the current block that holds
    // the same text: a block lives while any of its records does, so a
    // shared copy outlives every record that points at it.
    struct RecordWithText {
        void* record = nullptr;
        const char* text = nullptr;
    };
    // Null record when memory runs out.
    RecordWithText allocate(std::size_t bytes, std::string_view text);

    // Gives back a record that allocate made (in any arena).
    static void release(void* record);

    static constexpr std::size_t kLargestRecord = 4096;

  private:
    struct Block;
    static void drop(Block* block);

    Block* current_ = nullptr;
    // The last text copied, always in the current block (null when none is).
    const char* shared_ = nullptr;
    std::size_t sharedLength_ = 0;
};
