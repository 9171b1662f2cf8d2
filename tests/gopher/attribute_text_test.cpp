/*
 * Checks how a list of attribute lines turns into the text of a field and into the entries of a
 * view list. Lines builds a list by hand in the parser's shape, so no reply has to be parsed, and
 * BuildAttributeFieldText and ViewEntries read it through head(). The cases fix where each stops:
 * at the empty last node, at a "." line, or at a size limit.
 */
#include "gopher/attribute_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list as the parser leaves it: one node per line, then the empty one.
class Lines {
  public:
    // link points at the pointer to fill next, so the first node needs no special case. Even an
    // empty vector gives one node, the empty one.
    explicit Lines(const std::vector<std::string>& texts) {
        AttributeLine** link = &head_;
        for (const std::string& text : texts) {
            *link = new AttributeLine;
            (*link)->text = text;
            link = &(*link)->next;
        }
        *link = new AttributeLine;
    }
    // Borrows one slot of AttributeLists so that the nodes are freed by the same function as
    // parsed ones.
    ~Lines() {
        AttributeLists lists;
        lists.heads[0] = head_;
        ReleaseAttributeLists(lists);
    }
    const AttributeLine* head() const { return head_; }

  private:
    AttributeLine* head_ = nullptr;
};

// The empty last node adds neither a line nor a CR LF, and a null list gives empty text.
TEST(AttributeText, FieldTextJoinsShownLinesWithCrLf) {
    const Lines admin({"Admin: Pat", "Mod-Date: <1993>"});
    const AttributeFieldText field = BuildAttributeFieldText(admin.head(), false);
    EXPECT_EQ(field.text, "Admin: Pat\r\nMod-Date: <1993>\r\n");
    EXPECT_EQ(field.lines, 2);
    EXPECT_EQ(BuildAttributeFieldText(nullptr, false).text, "");
}

// With true, the "." line and all after it are left out. With false, the same list gives all four
// lines.
TEST(AttributeText, ViewsStopAtTheTerminatingLine) {
    const Lines views({"Text/plain: <2k>", "Text/html: <3k>", ".", "after"});
    EXPECT_EQ(BuildAttributeFieldText(views.head(), true).text,
              "Text/plain: <2k>\r\nText/html: <3k>\r\n");
    EXPECT_EQ(ViewEntries(views.head()),
              (std::vector<std::string_view>{"Text/plain: <2k>", "Text/html: <3k>"}));
    // The abstract shows the '.' line.
    EXPECT_EQ(BuildAttributeFieldText(views.head(), false).lines, 4);
}

TEST(AttributeText, FieldTextKeepsTheWholeLinesThatFit2048Bytes) {
    // 17 lines of 127 characters take 17 * 129 = 2193 bytes: 15 fit in 2047.
    const Lines abstract(std::vector<std::string>(17, std::string(127, 'x')));
    // 15 lines take 1935 bytes and a 16th would make 2064, so it is dropped whole and the text
    // still ends in CR LF.
    const AttributeFieldText field = BuildAttributeFieldText(abstract.head(), false);
    EXPECT_EQ(field.lines, 15);
    EXPECT_EQ(field.text.size(), 15u * 129u);
    EXPECT_EQ(field.text.substr(field.text.size() - 2), "\r\n");
}

TEST(AttributeText, ViewEntryCutTo99Characters) {
    const Lines views({std::string(120, 'v') + ": <1k>"});
    const std::vector<std::string_view> entries = ViewEntries(views.head());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], std::string(99, 'v'));
}

}  // namespace
