/*
 * Checks a single item record: the values of a fresh one, the cutting of over-long strings,
 * setters fed from the item's own text, and what a copy takes along. The last test checks the item
 * type table and its index lookup. Records from NewGopherItem and CopyGopherItem are freed through
 * ReleaseItemList, while those on the stack are linked by hand and end with their scope.
 */
#include "gopher/gopher_item.h"

#include <gtest/gtest.h>

#include <string>

#include "gopher/item_types.h"

namespace {

TEST(GopherItem, FreshRecordIsAnEmptyTextFile) {
    GopherItem* item = NewGopherItem(7);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->index, 7);
    EXPECT_EQ(item->type, '0');
    EXPECT_EQ(item->display(), "");
    EXPECT_STREQ(item->selector().c_str(), "");
    EXPECT_EQ(item->host(), "");
    EXPECT_EQ(item->port, 0);
    EXPECT_EQ(item->gopherPlus, 0);
    EXPECT_EQ(item->next, nullptr);
    EXPECT_EQ(item->previous, nullptr);
    ReleaseItemList(item);
}

TEST(GopherItem, SettersCutEachFieldToItsCapacity) {
    GopherItem item;
    ASSERT_TRUE(
        item.setStrings(std::string(300, 'd'), std::string(600, 's'), std::string(200, 'h')));
    EXPECT_EQ(item.display().size(), 99u);
    EXPECT_EQ(item.selector().size(), 511u);
    EXPECT_EQ(item.host().size(), 99u);
    // The selector shrinks from 511 bytes while both neighbours are at their limit, so a setter
    // that disturbed their bytes would show in the checks below.
    ASSERT_TRUE(item.setSelector("/short"));
    EXPECT_EQ(item.display(), std::string(99, 'd'));
    EXPECT_EQ(item.selector(), "/short");
    EXPECT_EQ(item.host(), std::string(99, 'h'));
    EXPECT_EQ(item.host().c_str()[99], '\0');
}

TEST(GopherItem, SetterMayTakeTextFromTheItemItself) {
    GopherItem item;
    item.setStrings("Name", "/sel", "host.example.");
    // The argument is a view into the very host it replaces, so the setter must take the bytes
    // before it overwrites or frees them.
    item.setHost(item.host().view().substr(0, item.host().size() - 1));
    EXPECT_EQ(item.host(), "host.example");
    item.setDisplay(item.selector());
    EXPECT_EQ(item.display(), "/sel");
    EXPECT_EQ(item.selector(), "/sel");
}

TEST(GopherItem, CopiesCarryDataNotLinks) {
    GopherItem a, b, listed;
    a.next = &b;
    b.previous = &a;
    a.type = '1';
    a.port = 70;
    a.setStrings("A", "/a", "h");
    GopherItem* copy = CopyGopherItem(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_EQ(copy->display(), "A");
    listed.next = &a;
    // b.previous points to a, yet listed must keep both of its own links.
    listed = b;
    EXPECT_EQ(listed.next, &a);
    EXPECT_EQ(listed.previous, nullptr);
    ReleaseItemList(copy);
}

TEST(ItemTypes, TableRowsAndIndex) {
    for (const ItemTypeRow& row : ItemTypeTable)
        EXPECT_EQ(std::string(row.name).size(), 26u);
    EXPECT_EQ(ItemTypeIndex('0'), 0u);
    EXPECT_EQ(ItemTypeIndex('M'), 17u);
    EXPECT_EQ(ItemTypeIndex(' '), 18u);
    EXPECT_EQ(ItemTypeIndex('+'), 19u);
    EXPECT_EQ(std::string(ItemTypeTable[7].name), "Indexed (WAIS) Search     ");
}

}  // namespace
