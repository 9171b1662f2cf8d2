// The Book Marks dialog's working copy: a copy that shares nothing with the
// bookmarks, and deletes and swaps that keep both links of every record
// right, at either end of the list as in the middle.
#include "dialogs/bookmark_working_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The names walking forward, then checking that each previous link leads
// back to the record before (the head for the first).
std::vector<std::string> Names(const WorkingCopy& copy) {
    std::vector<std::string> names;
    const GopherItem* before = copy.head;
    for (const GopherItem* record = copy.head->next; record; record = record->next) {
        // A wrong link is reported without ending the walk, which follows the next links only, so
        // the names are still returned in full.
        EXPECT_EQ(record->previous, before) << "previous link of " << record->display().view();
        names.emplace_back(record->display().view());
        before = record;
    }
    return names;
}

class WorkingCopyTest : public testing::Test {
  protected:
    void SetUp() override {
        // The head has index -1, so last->index + 1 numbers the bookmarks 0, 1 and 2.
        source_ = NewGopherItem(-1);
        GopherItem* last = source_;
        for (const char* name : {"A", "B", "C"}) {
            GopherItem* bookmark = NewGopherItem(last->index + 1, name, "/sel", "host");
            bookmark->type = 'g';
            // As a signed 16-bit number 65000 is 65000 - 65536 = -536; the copy has to keep it in
            // that form.
            bookmark->port = -536;  // 65000
            // Set on the source so that the test can tell a copy that clears the flag from one
            // that merely takes it over.
            bookmark->gopherPlus = 1;
            bookmark->previous = last;
            last->next = bookmark;
            last = bookmark;
        }
        // If this fails GoogleTest skips the test's body but still runs TearDown, so source_ is
        // released either way.
        ASSERT_TRUE(BuildWorkingCopy(source_, &copy_));
    }
    void TearDown() override {
        ReleaseWorkingCopy(&copy_);
        ReleaseItemList(source_);
    }

    GopherItem* source_ = nullptr;
    WorkingCopy copy_;
};

TEST_F(WorkingCopyTest, TheCopyHoldsEveryBookmarkInOrderAndSharesNoRecord) {
    EXPECT_EQ(copy_.count, 3);
    EXPECT_EQ(Names(copy_), (std::vector<std::string>{"A", "B", "C"}));
    // Position 2 is the third bookmark, three next links away from the head in the source.
    const GopherItem* copied = RecordAt(copy_, 2);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, source_->next->next->next);
    EXPECT_EQ(copied->index, 2);
    EXPECT_EQ(copied->type, 'g');
    EXPECT_EQ(copied->port, -536);
    EXPECT_EQ(copied->gopherPlus, 0) << "a bookmark is never Gopher+";
    EXPECT_EQ(RecordAt(copy_, 3), nullptr);
    EXPECT_EQ(RecordAt(copy_, -1), nullptr);
    EXPECT_EQ(IndexOf(copy_, copied), 2);
    // The search goes by the record itself and not by its contents: the source's first bookmark
    // has a twin in the copy but is no part of it.
    EXPECT_EQ(IndexOf(copy_, source_->next), -1);
}

TEST_F(WorkingCopyTest, SwapsAndDeletesKeepBothLinks) {
    // An edit and the names it should leave; the expected count is taken from the number of names.
    struct Case {
        const char* what;
        void (*edit)(WorkingCopy*);
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"first and second swap",
         [](WorkingCopy* c) { SwapWithNext(RecordAt(*c, 0)); },
         {"B", "A", "C"}},
        {"second and last swap",
         [](WorkingCopy* c) { SwapWithNext(RecordAt(*c, 1)); },
         {"A", "C", "B"}},
        {"the last has nothing to swap with",
         [](WorkingCopy* c) { EXPECT_FALSE(SwapWithNext(RecordAt(*c, 2))); },
         {"A", "B", "C"}},
        {"the middle goes", [](WorkingCopy* c) { DeleteRecord(c, RecordAt(*c, 1)); }, {"A", "C"}},
        {"the last goes", [](WorkingCopy* c) { DeleteRecord(c, RecordAt(*c, 2)); }, {"A", "B"}},
        {"an appended record follows the last",
         [](WorkingCopy* c) { AppendRecord(c)->setDisplay("D"); },
         {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        // Each case edits a new copy, so no edit carries over into the next, and a build that
        // damaged source_ would spoil the cases after it.
        WorkingCopy copy;
        ASSERT_TRUE(BuildWorkingCopy(source_, &copy));
        c.edit(&copy);
        // Names checks the previous links as it walks, so an edit that mends only the forward
        // links fails here too.
        EXPECT_EQ(Names(copy), c.names) << c.what;
        EXPECT_EQ(copy.count, static_cast<int>(c.names.size())) << c.what;
        ReleaseWorkingCopy(&copy);
        EXPECT_EQ(copy.head, nullptr);
    }
}

}  // namespace
