// A table of records addressed by handle: the slot lives in the handle's low
// 16 bits and a generation count above it, so a handle that outlived its
// record is refused instead of reaching whatever took its slot. The slots
// below kFirstSlot are never handed out: slot 0 keeps every live handle
// non-null, and GDI keeps slot 1 too, as small values are colour indices
// where brushes go. Generations run 1..kMaxGeneration and wrap, never 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace win::gdi {

template <typename Record, typename Handle = std::uintptr_t, std::uint32_t kFirstSlot = 2,
          std::uint32_t kMaxGeneration = 0x7FFF>
class HandleTable {
  public:
    // Null (0) when every slot is taken.
    Handle add(std::unique_ptr<Record> record) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() > kLastSlot)
                return Handle{};
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.record = std::move(record);
        return reinterpret_cast<Handle>(value(slot, s.generation));
    }

    Record* find(Handle handle) const {
        const auto v = reinterpret_cast<std::uintptr_t>(handle);
        const std::uint32_t slot = v & 0xFFFF;
        if (slot < kFirstSlot || slot >= slots_.size())
            return nullptr;
        const Slot& s = slots_[slot];
        if (!s.record || value(slot, s.generation) != v)
            return nullptr;
        return s.record.get();
    }

    // Frees the record; the slot comes back with a new generation.
    bool remove(Handle handle) {
        if (!find(handle))
            return false;
        const std::uint32_t slot = reinterpret_cast<std::uintptr_t>(handle) & 0xFFFF;
        Slot& s = slots_[slot];
        s.record.reset();
        s.generation = s.generation >= kMaxGeneration ? 1 : s.generation + 1;
        free_.push_back(slot);
        return true;
    }

  private:
    static constexpr std::uint32_t kLastSlot = 0xFFFF;

    struct Slot {
        std::unique_ptr<Record> record;
        std::uint32_t generation = 1;
    };

    static std::uintptr_t value(std::uint32_t slot, std::uint32_t generation) {
        return (static_cast<std::uintptr_t>(generation) << 16) | slot;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(kFirstSlot);
    std::vector<std::uint32_t> free_;
};

// The tables of menus, accelerator tables and global memory: only slot 0
// is kept back, and generations run to 24 bits.
template <typename Record, typename Handle>
using PointerHandleTable = HandleTable<Record, Handle, 1, 0xFFFFFF>;

template <typename Handle>
std::uintptr_t HandleValue(Handle h) {
    return reinterpret_cast<std::uintptr_t>(h);
}
template <typename Handle>
Handle MakeHandle(std::uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

}  // namespace win::gdi
