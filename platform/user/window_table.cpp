#include "platform/user/window_table.h"

#include <cstdint>
#include <vector>

namespace win::user {
namespace {

constexpr std::uintptr_t kSlotMask = 0xFFFF;
constexpr std::size_t kDesktopSlot = 1;
constexpr std::size_t kFirstWindowSlot = 2;

struct Slot {
    std::uintptr_t generation = 0;
    std::unique_ptr<Window> window;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::size_t> freeSlots;
};

Table& table() {
    static Table instance;
    return instance;
}

HWND makeHandle(std::size_t slot, std::uintptr_t generation) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(slot) | (generation << 16));
}

std::unique_ptr<Window> makeDesktop() {
    auto desktop = std::make_unique<Window>();
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->proc = DefWindowProc;
    desktop->rect = {0, 0, 1024, 768};
    desktop->client = desktop->rect;
    desktop->frameDirty = false;
    return desktop;
}

void ensureDesktop(Table& t) {
    if (!t.slots.empty())
        return;
    t.slots.resize(kFirstWindowSlot);
    t.slots[kDesktopSlot].generation = 1;
    t.slots[kDesktopSlot].window = makeDesktop();
    t.slots[kDesktopSlot].window->handle = makeHandle(kDesktopSlot, 1);
}

}  // namespace

HWND AllocateWindow(std::unique_ptr<Window> window) {
    Table& t = table();
    ensureDesktop(t);
    std::size_t slot;
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        if (t.slots.size() > kSlotMask)
            return nullptr;
        slot = t.slots.size();
        t.slots.emplace_back();
    }
    Slot& s = t.slots[slot];
    s.generation = s.generation + 1;
    HWND handle = makeHandle(slot, s.generation);
    window->handle = handle;
    s.window = std::move(window);
    return handle;
}

Window* FindWindowRecord(HWND hwnd) {
    Table& t = table();
    ensureDesktop(t);
    auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    std::size_t slot = value & kSlotMask;
    if (slot == 0 || slot >= t.slots.size())
        return nullptr;
    Slot& s = t.slots[slot];
    if (!s.window || (value >> 16) != s.generation)
        return nullptr;
    return s.window.get();
}

void FreeWindow(HWND hwnd) {
    Table& t = table();
    auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    std::size_t slot = value & kSlotMask;
    if (FindWindowRecord(hwnd) == nullptr || slot == kDesktopSlot)
        return;
    t.slots[slot].window.reset();
    t.freeSlots.push_back(slot);
}

Window* Desktop() {
    Table& t = table();
    ensureDesktop(t);
    return t.slots[kDesktopSlot].window.get();
}

}  // namespace win::user
