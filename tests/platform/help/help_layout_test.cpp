// The layout of a topic with a measure of fixed widths: wrapping, breaking
// words wider than a line, bullets, example lines, and links under a point.
#include "platform/help/help_layout.h"

#include <gtest/gtest.h>

namespace win::help {
namespace {

// Widths in the tests are multiples of this, so expected line breaks can be worked out by counting
// characters.
constexpr int kCharWidth = 6;

// Every character (not byte) is kCharWidth wide; lines are 10 high, the
// title 16.
class FixedMeasure final : public TextMeasure {
  public:
    int width(TextStyle, std::string_view text) const override {
        int chars = 0;
        // UTF-8 continuation bytes have the top bits 10, so counting the others counts characters.
        // The two bytes C3 A9 count once and measure 6.
        for (char c : text)
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return chars * kCharWidth;
    }
    int lineHeight(TextStyle style) const override { return style == TextStyle::Title ? 16 : 10; }
};

Topic TopicOf(std::vector<Block> blocks) {
    return {1, "T", std::move(blocks)};
}

// Goes through ParseSpans, so link markup in the text becomes real links.
Block Para(std::string text) {
    return {BlockKind::Paragraph, ParseSpans(text)};
}

// The lines of the topic's text (its title line left out), each as its runs'
// text joined with blanks.
std::vector<std::string> TextLines(const Layout& layout) {
    std::vector<std::string> out;
    // Starts after the title. A bar separates runs, so "go|to" means two runs on one line.
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        std::string line;
        for (const Run& run : layout.lines[i].runs)
            line += (line.empty() ? "" : "|") + run.text;
        out.push_back(line);
    }
    return out;
}

int RightEdge(const Line& line) {
    int right = 0;
    for (const Run& run : line.runs)
        right = std::max(right, run.x + run.width);
    return right;
}

TEST(HelpLayoutTest, ParagraphsWrapAtBlanksToTheWidthGiven) {
    const FixedMeasure measure;
    const Topic topic = TopicOf({Para("one two three four five six")});
    // 10 characters fit between the margins.
    const Layout wide = LayOut(topic, 2 * kMargin + 10 * kCharWidth, measure);
    EXPECT_EQ(TextLines(wide), (std::vector<std::string>{"one two", "three four", "five six"}));
    for (const Line& line : wide.lines)
        EXPECT_LE(RightEdge(line), kMargin + 10 * kCharWidth);
    // Five characters just hold "three", and no two words fit together, so each word gets its own
    // line.
    const Layout narrow = LayOut(topic, 2 * kMargin + 5 * kCharWidth, measure);
    EXPECT_EQ(TextLines(narrow),
              (std::vector<std::string>{"one", "two", "three", "four", "five", "six"}));
    EXPECT_GT(narrow.height, wide.height);
}

TEST(HelpLayoutTest, AWordWiderThanALineBreaksBetweenCharacters) {
    const FixedMeasure measure;
    const Topic topic = TopicOf({Para("ab \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 cd")});
    // The middle word has five characters in ten bytes. It starts on a new line and splits three
    // and two; a split by bytes could cut a character in half.
    const Layout layout = LayOut(topic, 2 * kMargin + 3 * kCharWidth, measure);
    EXPECT_EQ(TextLines(layout), (std::vector<std::string>{"ab", "\xC3\xA9\xC3\xA9\xC3\xA9",
                                                           "\xC3\xA9\xC3\xA9", "cd"}));
}

TEST(HelpLayoutTest, BulletsHangAndExampleLinesKeepTheirBlanks) {
    const FixedMeasure measure;
    // The example span is built directly, because ParseSpans would shrink its three blanks to one.
    const Topic topic = TopicOf({{BlockKind::Bullet, ParseSpans("aaa bbb")},
                                 {BlockKind::Example, {{"x   y", std::nullopt}}}});
    // Four characters fit after the indent, so the seven of "aaa bbb" take two lines. With the
    // title and the example line that makes four.
    const Layout layout = LayOut(topic, 2 * kMargin + kBulletIndent + 4 * kCharWidth, measure);
    ASSERT_EQ(layout.lines.size(), 4u);
    const Line& first = layout.lines[1];
    ASSERT_EQ(first.runs.size(), 2u);
    // The mark is a run of its own, placed before the indent where the text begins.
    EXPECT_LT(first.runs[0].x, kMargin + kBulletIndent) << "the bullet's mark";
    EXPECT_EQ(first.runs[1].x, kMargin + kBulletIndent);
    EXPECT_EQ(layout.lines[2].runs[0].x, kMargin + kBulletIndent) << "the second line hangs";
    EXPECT_EQ(layout.lines[2].runs[0].text, "bbb");
    EXPECT_EQ(layout.lines[3].runs[0].text, "x   y");
    EXPECT_EQ(layout.lines[3].runs[0].x, kMargin + kExampleIndent);
    EXPECT_EQ(layout.lines[3].runs[0].style, TextStyle::Fixed);
}

TEST(HelpLayoutTest, ALinkIsFoundUnderEachOfItsRunsAndGluedToTheTextAfterIt) {
    const FixedMeasure measure;
    const Topic topic = TopicOf({Para("go [[42|to the end]]. now")});
    // "go to the" needs nine characters and breaks after "to", while "the end." fills all eight.
    // The full stop follows the link without a blank, so no break may part them.
    const Layout layout = LayOut(topic, 2 * kMargin + 8 * kCharWidth, measure);
    EXPECT_EQ(TextLines(layout), (std::vector<std::string>{"go|to", "the end|.", "now"}));
    for (std::size_t i : {1u, 2u}) {
        const Line& line = layout.lines[i];
        // On the first line the link comes after "go"; on the second it starts the line.
        const help::Run& link = line.runs[i == 1 ? 1 : 0];
        ASSERT_TRUE(link.link.has_value());
        EXPECT_EQ(link.style, TextStyle::Link);
        EXPECT_EQ(layout.linkAt({link.x + 1, line.top + 1}), 42u);
        // A run's right edge is exclusive: the point at x + width is already outside it.
        EXPECT_EQ(layout.linkAt({link.x + link.width, line.top + 1}), std::nullopt);
    }
    EXPECT_EQ(layout.linkAt({kMargin + 1, layout.lines[1].top + 1}), std::nullopt) << "\"go\"";
    ASSERT_EQ(layout.links.size(), 1u) << "one stop for the keyboard";
    EXPECT_EQ(layout.links[0].link, 42u);
    // The wrapped link is one entry with a box for each line, so choosing it can mark both parts.
    EXPECT_EQ(layout.links[0].boxes.size(), 2u);
}

TEST(HelpLayoutTest, NeighbouringLinksAreSeparateStopsInReadingOrder) {
    const FixedMeasure measure;
    const Topic topic =
        TopicOf({Para("[[1|a]] [[2|b]]"), {BlockKind::Bullet, ParseSpans("[[2|c]]")}});
    const Layout layout = LayOut(topic, 200, measure);
    ASSERT_EQ(layout.links.size(), 3u);
    EXPECT_EQ(layout.links[0].link, 1u);
    EXPECT_EQ(layout.links[1].link, 2u);
    EXPECT_EQ(layout.links[2].link, 2u);
}

TEST(HelpLayoutTest, ATinyWidthStillPlacesEveryCharacter) {
    const FixedMeasure measure;
    // Zero is less than the margins alone. Each line still takes one character, so no text is lost
    // and the layout comes to an end.
    const Layout layout = LayOut(TopicOf({Para("abc")}), 0, measure);
    EXPECT_EQ(TextLines(layout), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace win::help
