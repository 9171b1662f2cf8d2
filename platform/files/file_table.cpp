#include "platform/files/file_table.h"

#include <unistd.h>

namespace win::files {

namespace {

constexpr std::size_t kMaxSlots = 0xFFFF;
constexpr unsigned kGenerationLimit = 0x7FFF;  // keeps every handle positive

struct Slot {
    unsigned generation = 1;
    bool used = false;
    OpenFileRecord record;
};

// Slot 0 is never handed out, so no handle is 0.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

HFILE HandleOf(std::size_t index, unsigned generation) {
    return static_cast<HFILE>((generation << 16) | static_cast<unsigned>(index));
}

}  // namespace

HFILE AddFile(int fd) {
    std::vector<Slot>& slots = Slots();
    std::size_t index = 1;
    while (index < slots.size() && slots[index].used)
        ++index;
    if (index == slots.size()) {
        if (index > kMaxSlots) {
            close(fd);
            return HFILE_ERROR;
        }
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.used = true;
    slot.record = OpenFileRecord{};
    slot.record.fd = fd;
    return HandleOf(index, slot.generation);
}

OpenFileRecord* FindFile(HFILE file) {
    if (file <= 0)
        return nullptr;
    const auto value = static_cast<unsigned>(file);
    const std::size_t index = value & 0xFFFF;
    std::vector<Slot>& slots = Slots();
    if (index == 0 || index >= slots.size())
        return nullptr;
    Slot& slot = slots[index];
    if (!slot.used || slot.generation != (value >> 16))
        return nullptr;
    return &slot.record;
}

void ReleaseFile(HFILE file) {
    if (!FindFile(file))
        return;
    Slot& slot = Slots()[static_cast<unsigned>(file) & 0xFFFF];
    slot.used = false;
    slot.record = OpenFileRecord{};
    slot.generation = slot.generation == kGenerationLimit ? 1 : slot.generation + 1;
}

}  // namespace win::files
