#include "views/item_cursor.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "gopher/gopher_item.h"
#include "tests/support/program_state.h"

namespace {

class ItemCursorTest : public testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override {
        ReleaseItemList(Engine.CurrentItems);
        ResetProgramState();
    }

    // A list of n items whose index fields count from 0; linkBack false
    // leaves the previous links out.
    static GopherItem* MakeList(int n, bool linkBack = true) {
        GopherItem* head = nullptr;
        GopherItem* last = nullptr;
        for (int i = 0; i < n; ++i) {
            GopherItem* item = NewGopherItem(i);
            if (linkBack)
                item->previous = last;
            (last ? last->next : head) = item;
            last = item;
        }
        return head;
    }
};

TEST_F(ItemCursorTest, FindsEveryIndexInAnyOrderAndStopsAtTheEnds) {
    Engine.CurrentItems = MakeList(1000);
    EXPECT_EQ(views::ListLength(), 1000);
    const struct {
        std::int32_t asked;
        std::int32_t found;
    } cases[] = {{0, 0},     {999, 999},  {500, 500},   {501, 501}, {499, 499},  {3, 3},
                 {997, 997}, {1000, 999}, {50000, 999}, {-1, 0},    {-70000, 0}, {640, 640}};
    for (const auto c : cases) {
        GopherItem* item = views::ItemAt(c.asked);
        ASSERT_NE(item, nullptr) << c.asked;
        EXPECT_EQ(item->index, c.found) << c.asked;
    }
}

TEST_F(ItemCursorTest, ANewListIsWalkedAfresh) {
    Engine.CurrentItems = MakeList(300);
    EXPECT_EQ(views::ItemAt(250)->index, 250);
    // The new list exists before the old one is freed, as the engine swaps them.
    GopherItem* replacement = MakeList(20);
    ReleaseItemList(Engine.CurrentItems);
    Engine.CurrentItems = replacement;
    EXPECT_EQ(views::ListLength(), 20);
    EXPECT_EQ(views::ItemAt(250)->index, 19);
    EXPECT_EQ(views::ItemAt(7)->index, 7);
}

// Two replacements before the view looks again: the third list may start
// where the first one's head was freed, which the view must not take for
// the first list (its count and its last item are gone with it).
TEST_F(ItemCursorTest, AListAtAFreedHeadsAddressIsNotTakenForTheOldOne) {
    GopherItem* first = MakeList(300);
    Engine.CurrentItems = first;
    EXPECT_EQ(views::ItemAt(299)->index, 299);
    // The list that replaces it is built in the first one's records, as an
    // allocator that hands the freed head out again would build it.
    ReleaseItemList(first->next->next);
    first->next->next = nullptr;
    views::AdoptList(first, 2, first->next);
    EXPECT_EQ(views::ListLength(), 2);
    EXPECT_EQ(views::ItemAt(299)->index, 1);
    EXPECT_EQ(views::ItemAt(0)->index, 0);
}

TEST_F(ItemCursorTest, AnAdoptedListIsNotWalkedToBeCounted) {
    GopherItem* list = MakeList(50);
    GopherItem* last = list;
    while (last->next)
        last = last->next;
    // Its middle unlinked: a count by walking would stop there.
    GopherItem* middle = list->next;
    list->next = last;
    views::AdoptList(list, 50, last);
    Engine.CurrentItems = list;
    EXPECT_EQ(views::ListLength(), 50);
    EXPECT_EQ(views::ItemAt(49), last);
    list->next = middle;
}

TEST_F(ItemCursorTest, MissingBackwardLinksFallBackToTheHead) {
    Engine.CurrentItems = MakeList(100, false);
    EXPECT_EQ(views::ItemAt(90)->index, 90);
    EXPECT_EQ(views::ItemAt(80)->index, 80);
    EXPECT_EQ(views::ItemAt(98)->index, 98);
}

TEST_F(ItemCursorTest, NoListGivesNothing) {
    EXPECT_EQ(views::ItemAt(0), nullptr);
    EXPECT_EQ(views::ListLength(), 0);
    EXPECT_FALSE(views::HasItems());
}

}  // namespace
