// A table of records addressed by handle: the slot lives in the handle's low
// 16 bits and a generation count above it, so a freed record's handle is
// refused instead of reaching whatever took its slot. Slot 0 is never used,
// so no live handle is null.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace win::menus {

template <typename Record, typename Handle>
class HandleTable {
  public:
    // Null when all 65535 slots are taken.
    Handle add(std::unique_ptr<Record> record) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() > kMaxSlot)
                return nullptr;
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[index].record = std::move(record);
        return makeHandle(index, slots_[index].generation);
    }

    Record* find(Handle handle) const {
        auto value = reinterpret_cast<std::uintptr_t>(handle);
        std::uint32_t index = value & 0xFFFF;
        if (index == 0 || index >= slots_.size())
            return nullptr;
        const Slot& slot = slots_[index];
        if (!slot.record || slot.generation != (value >> 16))
            return nullptr;
        return slot.record.get();
    }

    void remove(Handle handle) {
        if (!find(handle))
            return;
        std::uint32_t index = reinterpret_cast<std::uintptr_t>(handle) & 0xFFFF;
        Slot& slot = slots_[index];
        slot.record.reset();
        slot.generation = slot.generation % kMaxGeneration + 1;
        free_.push_back(index);
    }

  private:
    static constexpr std::uint32_t kMaxSlot = 0xFFFF;
    // Generations run 1..kMaxGeneration and wrap, never reaching 0.
    static constexpr std::uint32_t kMaxGeneration = 0xFFFFFF;

    struct Slot {
        std::unique_ptr<Record> record;
        std::uint32_t generation = 1;
    };

    static Handle makeHandle(std::uint32_t index, std::uint32_t generation) {
        return reinterpret_cast<Handle>((static_cast<std::uintptr_t>(generation) << 16) | index);
    }

    std::vector<Slot> slots_ = std::vector<Slot>(1);
    std::vector<std::uint32_t> free_;
};

}  // namespace win::menus
