#include "gopher/item_arena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Blocks are aligned to their size, so a record finds its block by masking
// its address and carries no pointer back. Pages of a block that no record
// reaches are never touched, so a short menu costs no more than it uses.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kAlignment = 8;

std::size_t RoundUp(std::size_t bytes) {
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

struct ItemArena::Block {
    // Records not yet released, plus one while an arena still fills it.
    std::size_t holds = 0;
    std::size_t used = 0;
};

ItemArena::~ItemArena() {
    if (current_)
        drop(current_);
}

void* ItemArena::allocate(std::size_t bytes) {
    bytes = RoundUp(bytes);
    if (bytes > kLargestRecord)
        return nullptr;
    if (!current_ || current_->used + bytes > kBlockBytes) {
        void* memory = std::aligned_alloc(kBlockBytes, kBlockBytes);
        if (!memory)
            return nullptr;
        if (current_)
            drop(current_);
        current_ = ::new (memory) Block{1, RoundUp(sizeof(Block))};
        shared_ = nullptr;
    }
    char* record = reinterpret_cast<char*>(current_) + current_->used;
    current_->used += bytes;
    ++current_->holds;
    return record;
}

ItemArena::RecordWithText ItemArena::allocate(std::size_t bytes, std::string_view text) {
    if (shared_ && text == std::string_view(shared_, sharedLength_) &&
        current_->used + RoundUp(bytes) <= kBlockBytes)
        return {allocate(bytes), shared_};
    auto* record = static_cast<char*>(allocate(bytes + text.size() + 1u));
    if (!record)
        return {};
    char* copy = record + bytes;
    if (!text.empty())
        std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    shared_ = copy;
    sharedLength_ = text.size();
    return {record, copy};
}

void ItemArena::release(void* record) {
    const auto address = reinterpret_cast<std::uintptr_t>(record);
    drop(reinterpret_cast<Block*>(address & ~(std::uintptr_t{kBlockBytes} - 1)));
}

void ItemArena::drop(Block* block) {
    if (--block->holds == 0)
        std::free(block);
}
