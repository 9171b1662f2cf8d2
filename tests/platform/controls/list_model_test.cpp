/*
 * Checks ListModel, the entries, selection and scroll position of a list, by direct calls with no
 * window. Indexes count from 0, and kNone reports a failed call or the lack of a selection. The
 * tests build a model, mostly through Filled, then insert, remove, select, scroll or search. Much
 * of what they check is that selection and top index stay right while entries shift around them.
 */
#include "platform/controls/list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win::controls {
namespace {

// Adds the texts in the order given and selects nothing. With multiple set, the model keeps a set
// of selected entries instead of a single one.
ListModel Filled(std::vector<std::string> texts, bool multiple = false) {
    ListModel model(multiple);
    for (const auto& t : texts)
        model.add(t);
    return model;
}

TEST(ListModel, InsertMinusOneAppendsAndBeyondEndFails) {
    ListModel model = Filled({"a", "b"});
    EXPECT_EQ(model.insert(-1, "c"), 2);
    EXPECT_EQ(model.insert(0, "first"), 0);
    EXPECT_EQ(model.insert(5, "x"), ListModel::kNone);
    ASSERT_EQ(model.count(), 4);
    EXPECT_EQ(model.text(0), "first");
    EXPECT_EQ(model.text(3), "c");
}

// The selection belongs to the entry, not to the index: with "b" selected at 1, an insert at 0
// moves it to 2. Only deleting the selected entry itself clears it.
TEST(ListModel, SelectionFollowsInsertAndDelete) {
    struct Case {
        const char* what;
        int selectBefore;
        bool insert;  // else delete
        int at;
        int expected;
    };
    const Case cases[] = {
        {"insert before moves it down", 1, true, 0, 2},
        {"insert after keeps it", 1, true, 2, 1},
        {"delete before moves it up", 2, false, 0, 1},
        {"delete the selected clears it", 1, false, 1, ListModel::kNone},
        {"delete after keeps it", 0, false, 2, 0},
    };
    for (const auto& c : cases) {
        ListModel model = Filled({"a", "b", "c"});
        model.setCurrentSelection(c.selectBefore);
        if (c.insert) {
            model.insert(c.at, "new");
        } else {
            model.remove(c.at);
        }
        EXPECT_EQ(model.currentSelection(), c.expected) << c.what;
    }
}

TEST(ListModel, SetCurrentSelectionMinusOneClears) {
    ListModel model = Filled({"a", "b"});
    EXPECT_TRUE(model.setCurrentSelection(1));
    EXPECT_EQ(model.selectedCount(), 1);
    // Returns false although it does what was asked, so the result alone does not tell a cleared
    // selection from a refused index such as 7 below.
    EXPECT_FALSE(model.setCurrentSelection(-1));
    EXPECT_EQ(model.currentSelection(), ListModel::kNone);
    EXPECT_EQ(model.selectedCount(), 0);
    EXPECT_FALSE(model.setCurrentSelection(7));
    EXPECT_EQ(model.currentSelection(), ListModel::kNone);
}

TEST(ListModel, RemoveReportsRemainingAndRefusesBadIndex) {
    ListModel model = Filled({"a", "b", "c"});
    EXPECT_EQ(model.remove(1), 2);
    EXPECT_EQ(model.text(1), "c");
    // Two entries are left, so 2 is already one past the end.
    EXPECT_EQ(model.remove(2), ListModel::kNone);
    EXPECT_EQ(model.remove(-1), ListModel::kNone);
}

TEST(ListModel, MultipleSelectionKeepsASet) {
    ListModel model = Filled({"a", "b", "c", "d"}, true);
    EXPECT_TRUE(model.setSelected(3, true));
    EXPECT_TRUE(model.setSelected(1, true));
    EXPECT_EQ(model.selectedCount(), 2);
    int items[4] = {};
    // The entries come back in rising order, 1 then 3, though 3 was selected first.
    ASSERT_EQ(model.selectedItems(items, 4), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 3);
    EXPECT_EQ(model.selectedItems(items, 1), 1) << "never writes beyond max";
    // Removing entry 1 also takes it out of the set, and the selected entry 3 becomes 2. An index
    // of -1 then selects all three that remain.
    model.remove(1);
    EXPECT_EQ(model.selectedCount(), 1);
    EXPECT_TRUE(model.isSelected(2));
    EXPECT_TRUE(model.setSelected(-1, true));
    EXPECT_EQ(model.selectedCount(), 3);
    EXPECT_FALSE(model.setCurrentSelection(0)) << "single-selection call on a multiple list";
}

TEST(ListModel, TopIndexKeepsTheLastPageFullAndReachesTheEndOfAHugeList) {
    ListModel model;
    for (int i = 0; i < 100000; ++i)
        model.add("item " + std::to_string(i));
    // Ten rows must stay filled, so the top is held at 100000 - 10 = 99990. ensureVisible scrolls
    // up just until entry 5 is the first row, and down until 99999 is the last, which gives 99990
    // again.
    EXPECT_TRUE(model.setTopIndex(99999, 10));
    EXPECT_EQ(model.topIndex(), 99990);
    model.ensureVisible(5, 10);
    EXPECT_EQ(model.topIndex(), 5);
    model.ensureVisible(99999, 10);
    EXPECT_EQ(model.topIndex(), 99990);
    EXPECT_TRUE(model.setCurrentSelection(99999));
    EXPECT_EQ(model.text(model.currentSelection()), "item 99999");
    EXPECT_FALSE(model.setTopIndex(100000, 10));
}

TEST(ListModel, TopIndexStaysValidAfterDeletes) {
    ListModel model = Filled({"a", "b", "c"});
    // A page of one row lets the last entry be the top. After two deletes one entry is left, so
    // the top must fall back to 0.
    model.setTopIndex(2, 1);
    model.remove(2);
    model.remove(1);
    EXPECT_EQ(model.topIndex(), 0);
}

TEST(ListModel, FindWrapsAndIgnoresCase) {
    ListModel model = Filled({"Apple", "banana", "apricot", "Bandit"});
    // The search begins after the given index, so -1 includes entry 0, while "BAN" from 1 skips
    // "banana" and finds "Bandit". With false a matching beginning is enough; with true the whole
    // text must match, so "ban" finds nothing.
    EXPECT_EQ(model.find("ap", -1, false), 0);
    EXPECT_EQ(model.find("ap", 0, false), 2);
    EXPECT_EQ(model.find("ap", 2, false), 0) << "wraps past the end";
    EXPECT_EQ(model.find("BAN", 1, false), 3);
    EXPECT_EQ(model.find("banana", -1, true), 1);
    EXPECT_EQ(model.find("ban", -1, true), ListModel::kNone);
    EXPECT_EQ(model.find("zzz", -1, false), ListModel::kNone);
}

}  // namespace
}  // namespace win::controls
