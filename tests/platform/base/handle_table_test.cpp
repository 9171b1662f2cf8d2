// The handle table behind GDI objects, windows, menus, accelerator tables,
// global memory, files and sockets: the first slot handed out, stale
// handles, slot reuse, a full table, generations that wrap without reaching
// 0, and integer handles that stay positive.
#include "platform/base/handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace win {
namespace {

struct Record {
    int value = 0;
};
// Never defined: pointers to it only carry a handle value and are not dereferenced.
struct Opaque;
using PointerHandle = Opaque*;

std::unique_ptr<Record> Make(int value) {
    return std::make_unique<Record>(Record{value});
}

TEST(HandleTable, FirstHandlesSkipTheReservedSlots) {
    HandleTable<Record> gdi;
    // A handle has its slot in the low 16 bits and its generation above them. Generations start at
    // 1, so the first GDI handle is 0x10002, while the pointer table holds back slot 0 alone and
    // starts at 0x10001.
    EXPECT_EQ(gdi.add(Make(1)), (std::uintptr_t{1} << 16) | 2) << "slots 0 and 1 are kept back";
    PointerHandleTable<Record, PointerHandle> pointers;
    EXPECT_EQ(HandleValue(pointers.add(Make(1))), (std::uintptr_t{1} << 16) | 1);
    for (std::uintptr_t reserved :
         {std::uintptr_t{0}, std::uintptr_t{1}, (std::uintptr_t{1} << 16) | 1})
        EXPECT_EQ(gdi.find(reserved), nullptr) << reserved;
    EXPECT_EQ(pointers.find(nullptr), nullptr);
}

TEST(HandleTable, AFreedSlotComesBackUnderANewGenerationAndTheOldHandleIsRefused) {
    PointerHandleTable<Record, PointerHandle> table;
    const PointerHandle first = table.add(Make(1));
    // A second live record, to show that freeing and reusing the first slot leaves its neighbour
    // alone.
    const PointerHandle kept = table.add(Make(2));
    ASSERT_NE(table.find(first), nullptr);
    EXPECT_EQ(table.find(first)->value, 1);
    EXPECT_TRUE(table.remove(first));
    EXPECT_FALSE(table.remove(first)) << "twice";
    EXPECT_EQ(table.find(first), nullptr);
    const PointerHandle again = table.add(Make(3));
    EXPECT_EQ(HandleValue(again) & 0xFFFF, HandleValue(first) & 0xFFFF) << "the slot is reused";
    EXPECT_NE(again, first);
    EXPECT_EQ(table.find(first), nullptr) << "the stale handle does not reach the new record";
    EXPECT_EQ(table.find(again)->value, 3);
    EXPECT_EQ(table.find(kept)->value, 2);
    // A handle with the right slot but bits set beyond its generation.
    EXPECT_EQ(table.find(MakeHandle<PointerHandle>(HandleValue(again) | (std::uintptr_t{1} << 44))),
              nullptr);
}

TEST(HandleTable, AFullTableRefusesUntilASlotIsFreed) {
    HandleTable<Record> gdi;
    PointerHandleTable<Record, PointerHandle> pointers;
    std::uintptr_t lastGdi = 0;
    PointerHandle lastPointer = nullptr;
    // Starts at 2 because two slots are reserved here; the pointer loop below starts at 1. Both
    // run through slot 0xFFFF, the last one that fits in 16 bits.
    for (std::uint32_t slot = 2; slot <= 0xFFFF; ++slot)
        lastGdi = gdi.add(Make(0));
    for (std::uint32_t slot = 1; slot <= 0xFFFF; ++slot)
        lastPointer = pointers.add(Make(0));
    EXPECT_EQ(lastGdi & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(HandleValue(lastPointer) & 0xFFFF, 0xFFFFu);
    // A full table answers with 0 or null, values that are never valid handles.
    EXPECT_EQ(gdi.add(Make(0)), 0u);
    EXPECT_EQ(pointers.add(Make(0)), nullptr);
    EXPECT_TRUE(gdi.remove(lastGdi));
    EXPECT_TRUE(pointers.remove(lastPointer));
    EXPECT_NE(gdi.add(Make(0)), 0u);
    EXPECT_NE(pointers.add(Make(0)), nullptr);
}

// Reuses one slot until its generation passes the limit: it wraps to 1.
template <typename Table>
std::vector<std::uintptr_t> GenerationsOfOneSlot(Table& table, std::uint32_t rounds) {
    std::vector<std::uintptr_t> generations;
    for (std::uint32_t i = 0; i < rounds; ++i) {
        // The slot just freed is the one handed out next, so each round sees the same slot one
        // generation further on. Other live records may stay in the table; they merely occupy
        // different slots.
        const auto handle = table.add(Make(0));
        generations.push_back(HandleValue(handle) >> 16);
        table.remove(handle);
    }
    return generations;
}

TEST(HandleTable, GenerationsWrapAtTheirLimitAndNeverReachZero) {
    HandleTable<Record> gdi;
    // Entry i holds generation i + 1 until the wrap: index 0x7FFE has 0x7FFF, index 0x7FFF is back
    // at 1, and index 0x8000 has 2. Generation 0 is skipped, otherwise a handle could equal a bare
    // slot number.
    const std::vector<std::uintptr_t> small = GenerationsOfOneSlot(gdi, 0x7FFF + 2);
    EXPECT_EQ(small.front(), 1u);
    EXPECT_EQ(small[0x7FFF - 1], 0x7FFFu);
    EXPECT_EQ(small[0x7FFF], 1u);
    EXPECT_EQ(small[0x7FFF + 1], 2u);
    PointerHandleTable<Record, PointerHandle> pointers;
    const std::vector<std::uintptr_t> wide = GenerationsOfOneSlot(pointers, 0x10001);
    EXPECT_EQ(wide[0x7FFF], 0x8000u) << "24-bit generations go on past 15 bits";
    EXPECT_EQ(wide.back(), 0x10001u);
}

TEST(HandleTable, IntegerHandlesStayPositiveAndRefuseWhatTheyNeverGaveOut) {
    using Files = IntegerHandleTable<Record, int>;
    Files files;
    const int first = files.add(Make(1));
    EXPECT_EQ(first, (1 << 16) | 1);
    // The value 1 is slot 1 with generation 0, first + 1 names a slot not yet given out, and the
    // last one is the right slot with generation 0x4001 instead of 1.
    for (int bogus : {0, -1, 1, first + 1, first | (1 << 30)})
        EXPECT_EQ(files.find(bogus), nullptr) << bogus;
    // The highest generation, 0x7FFF, shifted by 16 gives 0x7FFF0000, which is still positive; one
    // more bit would reach the sign. The extra round also covers the wrap.
    for (std::uintptr_t generation : GenerationsOfOneSlot(files, 0x7FFF + 1))
        EXPECT_GT(static_cast<int>(generation << 16), 0) << generation;
    using Sockets = IntegerHandleTable<Record, std::uint32_t>;
    Sockets sockets;
    // All bits set is INVALID_SOCKET in Winsock, so no valid socket handle may have that value.
    for (std::uint32_t slot = 1; slot <= 0xFFFF; ++slot)
        EXPECT_NE(sockets.add(Make(0)), ~std::uint32_t{0});
    EXPECT_EQ(sockets.add(Make(0)), 0u) << "full";
}

TEST(HandleTable, TheLiveHandlesCanBeRemovedWhileWalkingThem) {
    PointerHandleTable<Record, PointerHandle> table;
    const PointerHandle a = table.add(Make(1));
    const PointerHandle b = table.add(Make(2));
    const PointerHandle c = table.add(Make(3));
    table.remove(b);
    // The list comes in slot order and leaves out the freed slot of b.
    EXPECT_EQ(table.handles(), (std::vector<PointerHandle>{a, c}));
    // The loop walks the list from a single handles() call while each remove changes the table.
    for (PointerHandle h : table.handles())
        EXPECT_TRUE(table.remove(h));
    EXPECT_TRUE(table.handles().empty());
    EXPECT_EQ(table.find(a), nullptr);
}

}  // namespace
}  // namespace win
