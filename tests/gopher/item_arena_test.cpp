// The arena that holds a listing's records: room that never overlaps, blocks
// that go back with their last record whatever the order, records that are
// freed one by one or with their list. LeakSanitizer and AddressSanitizer
// in the test build catch a block kept or freed too soon.
#include "gopher/item_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gopher/gopher_item.h"

namespace {

TEST(ItemArena, RecordsAreAlignedAndNeverOverlapAcrossBlocks) {
    std::vector<char*> records;
    {
        ItemArena arena;
        // Well beyond one block.
        for (int i = 0; i < 20000; ++i) {
            const std::size_t bytes = 40 + static_cast<std::size_t>(i % 200);
            char* record = static_cast<char*>(arena.allocate(bytes));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % 8, 0u);
            std::memset(record, i & 0xFF, bytes);
            records.push_back(record);
        }
    }
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(records[i][0]), i & 0xFF) << i;
    std::mt19937 order(7);
    std::shuffle(records.begin(), records.end(), order);
    for (char* record : records)
        ItemArena::release(record);
}

TEST(ItemArena, ARecordLargerThanItTakesIsRefused) {
    ItemArena arena;
    EXPECT_EQ(arena.allocate(ItemArena::kLargestRecord + 1), nullptr);
    void* largest = arena.allocate(ItemArena::kLargestRecord);
    ASSERT_NE(largest, nullptr);
    ItemArena::release(largest);
}

// Items of an arena behave as any other: deleted alone, changed, copied, or
// released with their list, and their strings stay theirs.
TEST(ItemArena, ItemsFromAnArenaAreFreedAloneOrWithTheirList) {
    GopherItem* head = nullptr;
    GopherItem* alone = nullptr;
    {
        ItemArena arena;
        GopherItem* last = nullptr;
        for (int i = 0; i < 30000; ++i) {
            const std::string n = std::to_string(i);
            GopherItem* item = NewGopherItem(i, "Entry " + n, "/" + n, "host.example", &arena);
            ASSERT_NE(item, nullptr);
            item->previous = last;
            (last ? last->next : head) = item;
            last = item;
        }
        alone = NewGopherItem(-1, "Alone", "/alone", "host.example", &arena);
    }
    EXPECT_EQ(head->next->display(), "Entry 1");
    ASSERT_TRUE(head->next->setDisplay("A longer display string than the one it had"));
    EXPECT_EQ(head->next->display(), "A longer display string than the one it had");
    EXPECT_EQ(head->next->selector(), "/1");
    GopherItem* copy = CopyGopherItem(*head->next);
    delete alone;
    ReleaseItemList(head);
    EXPECT_EQ(copy->display(), "A longer display string than the one it had");
    delete copy;
}

// A host the records repeat is kept once per block and outlives the record
// that holds it; a different host, or one in a new block, gets its own copy.
TEST(ItemArena, RecordsOfABlockShareTheHostTheyRepeat) {
    std::vector<GopherItem*> items;
    {
        ItemArena arena;
        // Runs of one host, well beyond one block.
        for (int i = 0; i < 40000; ++i) {
            const std::string host = "host" + std::to_string(i / 1000) + ".example";
            GopherItem* item = NewGopherItem(i, "Entry " + std::to_string(i),
                                             "/" + std::to_string(i), host, &arena);
            ASSERT_NE(item, nullptr);
            items.push_back(item);
        }
    }
    EXPECT_EQ(items[1000]->host().c_str(), items[1999]->host().c_str());
    EXPECT_NE(items[999]->host().c_str(), items[1000]->host().c_str());
    // Deleting the holders first, then every record in order, frees each
    // block before the next is read: a copy shared across blocks would be
    // read after its block went.
    for (int i = 0; i < 40000; i += 1000)
        delete std::exchange(items[i], nullptr);
    for (int i = 0; i < 40000; ++i) {
        if (!items[i])
            continue;
        ASSERT_EQ(items[i]->host(), "host" + std::to_string(i / 1000) + ".example") << i;
        ASSERT_EQ(items[i]->selector(), "/" + std::to_string(i)) << i;
        delete items[i];
    }
}

}  // namespace
