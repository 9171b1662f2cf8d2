// The configuration dialog's working copy: a deep copy that can be edited,
// shortened and lengthened without touching the list it came from.
#include "dialogs/association_working_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a head and one record for each extension. The application is derived from the extension
// and execute is set to 1, so a copy that drops or mixes up a field shows. The caller releases the
// list.
Association* ListOf(const std::vector<std::string>& extensions) {
    Association* head = NewAssociationHead();
    Association* last = head;
    for (const std::string& extension : extensions) {
        last->next = new Association;
        last = last->next;
        last->extension = extension;
        last->type = '0';
        last->application = "app-" + extension;
        last->execute = 1;
    }
    return head;
}

// Starts after the head, which is not a record of the list.
std::vector<std::string> Extensions(const Association* head) {
    std::vector<std::string> extensions;
    for (const Association* node = head->next; node; node = node->next)
        extensions.emplace_back(node->extension.view());
    return extensions;
}

class AssociationWorkingCopyTest : public testing::Test {
  protected:
    // The two lists share no node, so each is released on its own.
    void TearDown() override {
        ReleaseWorkingCopy(&copy_);
        ReleaseAssociationList(original_);
    }
    Association* original_ = ListOf({"TXT", "GIF", "JPG"});
    // Has to stay declared after original_: members are initialised in the order of declaration,
    // and this one reads the other.
    AssociationWorkingCopy copy_ = CopyAssociationList(original_);
};

TEST_F(AssociationWorkingCopyTest, CopiesEveryRecordWholeInOrderWithAHeadOfItsOwn) {
    EXPECT_EQ(copy_.count, 3);
    EXPECT_NE(copy_.head, original_);
    EXPECT_EQ(copy_.head->type, '3');
    EXPECT_EQ(Extensions(copy_.head), (std::vector<std::string>{"TXT", "GIF", "JPG"}));
    // Positions count from the first record after the head, so 1 is GIF; the address must differ
    // from that of the original's second record.
    const Association* second = AssociationAt(copy_, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, original_->next->next);
    EXPECT_EQ(second->application, "app-GIF");
    EXPECT_EQ(second->execute, 1);
    // With three records the valid positions are 0 to 2; one step outside at either end gives
    // null.
    EXPECT_EQ(AssociationAt(copy_, 3), nullptr);
    EXPECT_EQ(AssociationAt(copy_, -1), nullptr);
}

TEST_F(AssociationWorkingCopyTest, EditsRemovalsAndAdditionsLeaveTheOriginalAlone) {
    AssociationAt(copy_, 0)->application = "gedit";
    EXPECT_TRUE(RemoveAssociationAt(&copy_, 1));
    Association added;
    added.extension = "WAV";
    AppendAssociation(&copy_, added);
    EXPECT_EQ(Extensions(copy_.head), (std::vector<std::string>{"TXT", "JPG", "WAV"}));
    // One record removed and one appended: 3 - 1 + 1.
    EXPECT_EQ(copy_.count, 3);
    EXPECT_EQ(Extensions(original_), (std::vector<std::string>{"TXT", "GIF", "JPG"}));
    EXPECT_EQ(original_->next->application, "app-TXT");
}

TEST_F(AssociationWorkingCopyTest, RemovingFirstLastAndEveryRecordKeepsTheCountRight) {
    // A position outside the list is refused and leaves the count alone, as the steps below depend
    // on.
    EXPECT_FALSE(RemoveAssociationAt(&copy_, 3));
    EXPECT_FALSE(RemoveAssociationAt(&copy_, -1));
    EXPECT_TRUE(RemoveAssociationAt(&copy_, 0));
    EXPECT_EQ(Extensions(copy_.head), (std::vector<std::string>{"GIF", "JPG"}));
    // JPG has moved up to position 1 after TXT went; once it is gone GIF is alone at 0.
    EXPECT_TRUE(RemoveAssociationAt(&copy_, 1));
    EXPECT_TRUE(RemoveAssociationAt(&copy_, 0));
    EXPECT_EQ(copy_.count, 0);
    EXPECT_EQ(copy_.head->next, nullptr);
    // Appending to the emptied list catches a removal that leaves the copy pointing at a released
    // last record.
    Association added;
    added.extension = "MOV";
    AppendAssociation(&copy_, added);
    EXPECT_EQ(Extensions(copy_.head), (std::vector<std::string>{"MOV"}));
}

TEST(AssociationWorkingCopyOfNothingTest, AMissingListGivesAnEmptyCopyWithAHead) {
    AssociationWorkingCopy copy = CopyAssociationList(nullptr);
    ASSERT_NE(copy.head, nullptr);
    EXPECT_EQ(copy.count, 0);
    ReleaseWorkingCopy(&copy);
    EXPECT_EQ(copy.head, nullptr);
}

}  // namespace
