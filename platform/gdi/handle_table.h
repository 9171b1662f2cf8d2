// A table of records addressed by handle values that pack a slot (low 16
// bits) with a generation (the bits above), so a handle that outlived its
// record is refused instead of followed. Slots 0 and 1 are never handed
// out: 0 is NULL and small values are colour indices where brushes go.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace win::gdi {

template <typename Record>
class HandleTable {
  public:
    static constexpr std::uint32_t kFirstSlot = 2;
    static constexpr std::uint32_t kSlotCount = 0x10000;

    // Returns the handle value, or 0 when every slot is taken.
    std::uintptr_t add(std::unique_ptr<Record> record) {
        std::uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() < kFirstSlot)
                slots_.resize(kFirstSlot);
            if (slots_.size() >= kSlotCount)
                return 0;
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.record = std::move(record);
        return value(slot, s.generation);
    }

    Record* find(std::uintptr_t handle) const {
        std::uint32_t slot = handle & 0xFFFF;
        if (slot < kFirstSlot || slot >= slots_.size())
            return nullptr;
        const Slot& s = slots_[slot];
        if (!s.record || value(slot, s.generation) != handle)
            return nullptr;
        return s.record.get();
    }

    // Frees the record; the slot comes back with a new generation.
    bool remove(std::uintptr_t handle) {
        if (!find(handle))
            return false;
        Slot& s = slots_[handle & 0xFFFF];
        s.record.reset();
        s.generation = s.generation >= kMaxGeneration ? 1 : s.generation + 1;
        free_.push_back(static_cast<std::uint32_t>(handle & 0xFFFF));
        return true;
    }

  private:
    static constexpr std::uint32_t kMaxGeneration = 0x7FFF;

    struct Slot {
        std::unique_ptr<Record> record;
        std::uint32_t generation = 1;
    };

    static std::uintptr_t value(std::uint32_t slot, std::uint32_t generation) {
        return (static_cast<std::uintptr_t>(generation) << 16) | slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

template <typename Handle>
std::uintptr_t HandleValue(Handle h) {
    return reinterpret_cast<std::uintptr_t>(h);
}
template <typename Handle>
Handle MakeHandle(std::uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

}  // namespace win::gdi
