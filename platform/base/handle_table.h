// A table of records addressed by handle: the slot lives in the handle's low
// 16 bits and a generation count above it, so a handle that outlived its
// record is refused instead of reaching whatever took its slot. The slots
// below kFirstSlot are never handed out: slot 0 keeps every live handle
// non-null, and GDI keeps slot 1 too, as small values are colour indices
// where brushes go. Generations run 1..kMaxGeneration and wrap, never 0.
// Records live on the heap, so one found stays put while others are added
// (a socket call waiting in the blocking hook looks its record up again).
// Handles are pointers (HWND, HMENU, ...) or integers (HFILE, SOCKET).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace win {

template <typename Handle>
std::uintptr_t HandleValue(Handle h) {
    if constexpr (std::is_pointer_v<Handle>)
        return reinterpret_cast<std::uintptr_t>(h);
    else
        return static_cast<std::uintptr_t>(static_cast<std::make_unsigned_t<Handle>>(h));
}
template <typename Handle>
Handle MakeHandle(std::uintptr_t value) {
    if constexpr (std::is_pointer_v<Handle>)
        return reinterpret_cast<Handle>(value);
    else
        return static_cast<Handle>(value);
}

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
        return MakeHandle<Handle>(value(slot, s.generation));
    }

    Record* find(Handle handle) const {
        const std::uintptr_t v = HandleValue(handle);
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
        const std::uint32_t slot = HandleValue(handle) & 0xFFFF;
        Slot& s = slots_[slot];
        s.record.reset();
        s.generation = s.generation >= kMaxGeneration ? 1 : s.generation + 1;
        free_.push_back(slot);
        return true;
    }

    // The live handles, in slot order: a copy, so the caller may remove them.
    std::vector<Handle> handles() const {
        std::vector<Handle> live;
        for (std::uint32_t slot = kFirstSlot; slot < slots_.size(); ++slot) {
            if (slots_[slot].record)
                live.push_back(MakeHandle<Handle>(value(slot, slots_[slot].generation)));
        }
        return live;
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

// The tables of windows, menus, accelerator tables, global memory, files and
// sockets: only slot 0 is kept back. Pointer handles take 24-bit generations;
// integer handles keep 15, so an HFILE stays positive and a SOCKET never
// reaches INVALID_SOCKET.
template <typename Record, typename Handle>
using PointerHandleTable = HandleTable<Record, Handle, 1, 0xFFFFFF>;
template <typename Record, typename Handle>
using IntegerHandleTable = HandleTable<Record, Handle, 1, 0x7FFF>;

}  // namespace win
