// The help file reader: topics, the four kinds of lines, joined paragraphs,
// links, and damaged input that loses nothing else.
#include "platform/help/help_document.h"

#include <gtest/gtest.h>

namespace win::help {

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of Span and
// outside the unnamed one. A link to 7 prints as "text"->7.
void PrintTo(const Span& span, std::ostream* out) {
    *out << '"' << span.text << '"';
    if (span.link)
        *out << "->" << *span.link;
}

namespace {

using Spans = std::vector<Span>;

Block Para(Spans spans) {
    return {BlockKind::Paragraph, std::move(spans)};
}
Span Text(std::string text) {
    return {std::move(text), std::nullopt};
}
Span Link(ContextId to, std::string text) {
    return {std::move(text), to};
}

TEST(HelpDocumentTest, ReadsTopicsWithEveryKindOfLine) {
    const Document doc = ParseDocument(
        "# a comment before the first topic\n"
        "@topic 100 What's   New\n"
        "\n"
        "First line of a paragraph\n"
        "   and its second line.\n"
        "\n"
        "! Sub heading\n"
        "- one bullet\n"
        "  that goes on\n"
        "- two\n"
        "> -H<host>   the\thost\n"
        ">\n"
        "> tunnelix -Hx\n"
        "After the example.\n"
        "@topic 7 Search\n"
        "Text.\n");
    ASSERT_EQ(doc.topics.size(), 2u);
    const Topic& t = doc.topics[0];
    EXPECT_EQ(t.context, 100u);
    EXPECT_EQ(t.title, "What's New");
    // The bare ">" still yields a block, holding one empty span, so blank lines inside an example
    // survive.
    const std::vector<Block> expected{
        Para({Text("First line of a paragraph and its second line.")}),
        {BlockKind::Heading, {Text("Sub heading")}},
        {BlockKind::Bullet, {Text("one bullet that goes on")}},
        {BlockKind::Bullet, {Text("two")}},
        {BlockKind::Example, {Text("-H<host>   the  host")}},
        {BlockKind::Example, {Text("")}},
        {BlockKind::Example, {Text("tunnelix -Hx")}},
        Para({Text("After the example.")}),
    };
    EXPECT_EQ(t.blocks, expected);
    EXPECT_EQ(doc.topics[1].context, 7u);
    EXPECT_EQ(doc.topics[1].blocks, (std::vector<Block>{Para({Text("Text.")})}));
}

TEST(HelpDocumentTest, SpansTellLinksFromTextAndLeaveDamagedLinksAsText) {
    struct Case {
        const char* text;
        Spans spans;
    };
    // Outer blanks go and inner runs shrink to one, but the single blank beside a link stays in
    // the text span. A damaged link is kept literally and does not swallow a good one after it.
    // The control character becomes a blank; its literal is split because "c" would otherwise be
    // read as another hex digit.
    const Case cases[] = {
        {"See [[103|Navigating]] now.", {Text("See "), Link(103, "Navigating"), Text(" now.")}},
        {"[[1|a   b]][[2|c]]", {Link(1, "a b"), Link(2, "c")}},
        {"  lead  and [[ 5 | padded ]]  trail  ",
         {Text("lead and "), Link(5, "padded"), Text(" trail")}},
        {"[[x|not a number]]", {Text("[[x|not a number]]")}},
        {"[[5 no bar]] and [[6|ok]]", {Text("[[5 no bar]] and "), Link(6, "ok")}},
        {"[[7|]] empty", {Text("[[7|]] empty")}},
        {"[[8|never closed", {Text("[[8|never closed")}},
        {"[[99999999999|too big]]", {Text("[[99999999999|too big]]")}},
        {"ctl\x01"
         "char",
         {Text("ctl char")}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSpans(c.text), c.spans) << c.text;
}

TEST(HelpDocumentTest, ABadOrRepeatedTopicLineDropsOnlyThatTopic) {
    // A line that is not a number or repeats number 1 drops everything up to the next topic line.
    // "@topicality" has no blank after the keyword, so it is plain text and is lost with the
    // repeated topic around it. Topic 2 has no title and is given one from its number.
    const Document doc = ParseDocument(
        "@topic 1 One\r\n"
        "kept\r\n"
        "@topic abc Broken\n"
        "lost\n"
        "@topic 1 Again\n"
        "lost too\n"
        "@topicality is text\n"
        "@topic 2\n"
        "untitled\n");
    ASSERT_EQ(doc.topics.size(), 2u);
    EXPECT_EQ(doc.topics[0].title, "One");
    EXPECT_EQ(doc.topics[0].blocks, (std::vector<Block>{Para({Text("kept")})}));
    EXPECT_EQ(doc.topics[1].title, "Topic 2");
    EXPECT_EQ(doc.topics[1].blocks, (std::vector<Block>{Para({Text("untitled")})}));
}

TEST(HelpDocumentTest, AByteOrderMarkAndAMissingFinalNewlineChangeNothing) {
    // If the mark were left in place, the first line would not begin with "@" and the topic would
    // be missed.
    const Document doc = ParseDocument("\xEF\xBB\xBF@topic 3 T\nend");
    ASSERT_EQ(doc.topics.size(), 1u);
    EXPECT_EQ(doc.topics[0].context, 3u);
    EXPECT_EQ(doc.topics[0].blocks, (std::vector<Block>{Para({Text("end")})}));
}

TEST(HelpDocumentTest, ContentsIsTheTopicTitledSoElseTheFirst) {
    // The title decides, not the position: 101 comes second here and still wins over 5. Without
    // such a title the first topic serves, and a document without topics gives null, so callers
    // must check.
    EXPECT_EQ(ParseDocument("@topic 5 A\n@topic 101 Contents\n").contents()->context, 101u);
    EXPECT_EQ(ParseDocument("@topic 5 A\n@topic 6 B\n").contents()->context, 5u);
    EXPECT_EQ(ParseDocument("no topics\n").contents(), nullptr);
}

TEST(HelpDocumentTest, AMissingTopicSaysSoAndLinksToTheContents) {
    const Topic missing = MissingTopic(4242, ParseDocument("@topic 101 Contents\n"));
    EXPECT_EQ(PlainText(missing),
              "Topic not found\nNo help topic for context 4242.\nSee the Contents.");
    ASSERT_EQ(missing.blocks.size(), 2u);
    // The spans are "See ", the link and the final full stop, so the link is at index 1.
    EXPECT_EQ(missing.blocks[1].spans[1], Link(101, "Contents"));
    // An empty document has no contents to link to, so only the sentence about the context
    // remains.
    EXPECT_EQ(MissingTopic(1, Document{}).blocks.size(), 1u);
}

}  // namespace
}  // namespace win::help
