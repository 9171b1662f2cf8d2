/*
 * Keeps every global memory block in one process-wide handle table. GlobalAlloc adds a block, and
 * the other calls look the handle up each time and report failure for one the table does not know.
 * The clipboard marks the blocks it takes, which makes GlobalFree refuse them until the mark is
 * cleared.
 */
#include "platform/clipboard/global_memory.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/base/handle_table.h"
#include "platform/clipboard/clipboard.h"

namespace win {
namespace {

struct Block {
    std::unique_ptr<char[]> bytes;
    DWORD size = 0;
    int locks = 0;
    bool ownedByClipboard = false;
};

// Refuses sizes that can only be a mistake, before they reach the allocator.
constexpr DWORD kMaxBlock = 256u << 20;

PointerHandleTable<Block, HGLOBAL>& Blocks() {
    static PointerHandleTable<Block, HGLOBAL> table;
    return table;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
    if (bytes > kMaxBlock)
        return nullptr;
    auto block = std::make_unique<Block>();
    // The original rounds a zero-byte request up too; a usable pointer is simpler for callers.
    block->bytes.reset(new (std::nothrow) char[bytes ? bytes : 1]());
    if (!block->bytes)
        return nullptr;
    // The size stays as requested: a zero-byte block has one byte of storage, yet GlobalSize
    // reports 0.
    block->size = bytes;
    return Blocks().add(std::move(block));
}

void* GlobalLock(HGLOBAL handle) {
    Block* block = Blocks().find(handle);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Block* block = Blocks().find(handle);
    if (!block || block->locks == 0)
        return FALSE;
    // After two locks the first unlock returns TRUE and the second FALSE; a further one also
    // returns FALSE and leaves the count at 0.
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Block* block = Blocks().find(handle);
    if (!block || block->ownedByClipboard)
        return handle;
    Blocks().remove(handle);
    return nullptr;
}

DWORD GlobalSize(HGLOBAL handle) {
    Block* block = Blocks().find(handle);
    return block ? block->size : 0;
}

namespace clipboard {

void SetOwnedByClipboard(HGLOBAL handle, bool owned) {
    if (Block* block = Blocks().find(handle))
        block->ownedByClipboard = owned;
}

// The view points into the block, so it must not outlive it.
std::string_view BlockText(HGLOBAL handle) {
    Block* block = Blocks().find(handle);
    if (!block)
        return {};
    std::string_view bytes(block->bytes.get(), block->size);
    return bytes.substr(0, bytes.find('\0'));
}

HGLOBAL NewTextBlock(std::string_view text) {
    // At least one byte must remain for the NUL, hence >=. The limit also keeps the cast to DWORD
    // from truncating.
    if (text.size() >= kMaxBlock)
        return nullptr;
    HGLOBAL handle = GlobalAlloc(GHND, static_cast<DWORD>(text.size() + 1));
    if (!handle)
        return nullptr;
    // The terminating NUL needs no write, because GlobalAlloc zeroes the storage.
    if (!text.empty())
        std::memcpy(Blocks().find(handle)->bytes.get(), text.data(), text.size());
    return handle;
}

void FreeAllBlocks() {
    for (const HGLOBAL handle : Blocks().handles())
        Blocks().remove(handle);
}

}  // namespace clipboard
}  // namespace win
