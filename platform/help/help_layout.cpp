/*
 * Breaks a topic's blocks into lines of positioned runs. LayOut splits the title and then each
 * block into words with SplitWords, and a LineFiller places them between a left and a right edge,
 * joins neighbours into runs and lets each line grow to its tallest style. Every startBlock needs
 * its finishBlock before the next skip, since closing a line is what moves top_ below it. The link
 * stops are gathered from the finished lines at the end.
 */
#include "platform/help/help_layout.h"

#include <algorithm>

namespace win::help {
namespace {

constexpr int kTopMargin = 8;
constexpr int kBulletMarkIndent = 4;
constexpr std::string_view kBulletMark = "\xE2\x80\xA2";

// Pieces glued without a blank (a link and the full stop after it) form one
// word: a line breaks only between words.
struct Piece {
    std::string_view text;
    TextStyle style;
    std::optional<ContextId> link;
    int width;
};

struct Word {
    int blanksBefore = 0;
    std::vector<Piece> pieces;
    int width = 0;
};

TextStyle StyleOf(BlockKind kind, const Span& span) {
    if (kind == BlockKind::Example)
        return TextStyle::Fixed;
    if (span.link)
        return TextStyle::Link;
    return kind == BlockKind::Heading ? TextStyle::Heading : TextStyle::Body;
}

// Blanks are counted, not stored, and go to the next word; those at the end of the block belong to
// none and vanish. The spans "see ", the link "map" and "." give the word "see" and then "map.",
// with one blank before it and two pieces.
std::vector<Word> SplitWords(const Block& block, const TextMeasure& measure,
                             std::optional<TextStyle> forcedStyle = std::nullopt) {
    std::vector<Word> words;
    int blanks = 0;
    bool glued = false;  // the next piece continues the last word
    for (const Span& span : block.spans) {
        const TextStyle style = forcedStyle.value_or(StyleOf(block.kind, span));
        std::string_view text = span.text;
        while (!text.empty()) {
            if (text.front() == ' ') {
                ++blanks;
                glued = false;
                text.remove_prefix(1);
                continue;
            }
            const std::string_view part = text.substr(0, std::min(text.find(' '), text.size()));
            if (!glued || words.empty()) {
                words.push_back({blanks, {}, 0});
                blanks = 0;
            }
            const Piece piece{part, style, span.link, measure.width(style, part)};
            words.back().pieces.push_back(piece);
            words.back().width += piece.width;
            glued = true;
            text.remove_prefix(part.size());
        }
    }
    return words;
}

// A broken sequence is cut before the first byte that does not continue it. The text must not be
// empty; the result is then at least 1, so placeBrokenAcrossLines moves on.
std::size_t Utf8CharLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    n = std::min(n, text.size());
    for (std::size_t i = 1; i < n; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return i;
    }
    return n;
}

// Fills lines from the top down, block by block.
class LineFiller {
  public:
    LineFiller(Layout* layout, const TextMeasure& measure, int top)
        : layout_(layout), measure_(measure), top_(top) {}

    void skip(int pixels) { top_ += pixels; }

    void startBlock(int left, int right) {
        left_ = left;
        // Keeps the line at least one pixel wide when the given width is smaller than the margins.
        right_ = std::max(right, left + 1);
        newLine();
    }

    // keepLeadingBlanks: example lines keep the blanks that indent them.
    void place(const Word& word, bool keepLeadingBlanks) {
        int blanks = word.blanksBefore;
        if (atLineStart() && !keepLeadingBlanks)
            blanks = 0;
        const int blankWidth = measure_.width(word.pieces.front().style, " ");
        // With x_ at 90, one blank of 4, a word of 10 and right_ at 100, the word would end at
        // 104: it moves to a new line and its blank is dropped.
        if (x_ + blanks * blankWidth + word.width > right_) {
            if (!atLineStart())
                newLine();
            blanks = 0;
        }
        // Still too wide at the start of a line, so only breaking between characters helps.
        if (x_ + word.width > right_) {
            placeBrokenAcrossLines(word);
            return;
        }
        for (const Piece& p : word.pieces) {
            add(p.text, p.style, p.link, p.width, blanks);
            blanks = 0;
        }
    }

    void mark(int x, std::string_view text, TextStyle style) {
        // x_ stays where it is, so the item's text starts at the block's left edge, not behind the
        // mark.
        line().runs.push_back({x, measure_.width(style, text), style, std::string(text), {}});
        grow(style);
    }

    void finishBlock() { closeLine(); }

    int top() const { return top_; }

  private:
    bool atLineStart() const { return x_ == left_; }

    Line& line() { return layout_->lines.back(); }

    void newLine() {
        closeLine();
        layout_->lines.push_back({top_, 0, {}});
        open_ = true;
        x_ = left_;
    }

    void closeLine() {
        // Nothing is open before the first line or after finishBlock, so newLine can call this
        // without moving top_ twice.
        if (!open_)
            return;
        open_ = false;
        // A line without runs, such as a bare ">", still takes up the height of a body line.
        if (line().height == 0)
            grow(TextStyle::Body);
        top_ += line().height;
    }

    void grow(TextStyle style) {
        line().height = std::max(line().height, measure_.lineHeight(style));
    }

    // Same-styled neighbours on a line become one run, so a link's
    // underline goes on under the blanks between its words.
    void add(std::string_view text, TextStyle style, std::optional<ContextId> link, int width,
             int blanks) {
        const int gap = blanks * measure_.width(style, " ");
        std::vector<Run>& runs = line().runs;
        // Compared with x_ before the gap is added. A run at 10 of width 30 ends at x_ 40; a blank
        // of 4 and a word of 20 then make it 44 + 20 - 10 = 54 wide.
        const bool joins = !runs.empty() && runs.back().style == style &&
                           runs.back().link == link && runs.back().x + runs.back().width == x_;
        x_ += gap;
        if (joins) {
            Run& run = runs.back();
            run.text.append(static_cast<std::size_t>(blanks), ' ');
            run.text.append(text);
            run.width = x_ + width - run.x;
        } else {
            runs.push_back({x_, width, style, std::string(text), link});
        }
        x_ += width;
        grow(style);
    }

    void placeBrokenAcrossLines(const Word& word) {
        for (const Piece& p : word.pieces) {
            std::string_view rest = p.text;
            while (!rest.empty()) {
                std::size_t take = 0;
                int width = 0;
                while (take < rest.size()) {
                    const std::size_t n = Utf8CharLength(rest.substr(take));
                    const int w = measure_.width(p.style, rest.substr(take, n));
                    // The first character on a line is taken even when it is too wide, or the loop
                    // would never end. With left_ 10, right_ 40 and characters of 8, three fit up
                    // to 34 and the fourth would reach 42.
                    if (x_ + width + w > right_ && (take > 0 || !atLineStart()))
                        break;
                    take += n;
                    width += w;
                }
                if (take > 0) {
                    add(rest.substr(0, take), p.style, p.link, width, 0);
                    rest.remove_prefix(take);
                }
                if (!rest.empty())
                    newLine();
            }
        }
    }

    Layout* layout_;
    const TextMeasure& measure_;
    int top_;
    int left_ = 0;
    int right_ = 0;
    int x_ = 0;
    bool open_ = false;
};

// The first matching rule wins. For a body line of 15 pixels that is 7 before the first block, 15
// before a heading, 3 after one or between bullets, 0 between example lines and 7 otherwise.
int GapBefore(std::optional<BlockKind> previous, BlockKind kind, const TextMeasure& measure) {
    const int body = measure.lineHeight(TextStyle::Body);
    if (!previous)
        return body / 2;
    if (kind == BlockKind::Heading)
        return body;
    if (*previous == BlockKind::Heading)
        return body / 4;
    if (*previous == kind && (kind == BlockKind::Bullet || kind == BlockKind::Example))
        return kind == BlockKind::Bullet ? body / 5 : 0;
    return body / 2;
}

// A link that wraps keeps going on the next line: its runs there are the
// same stop.
std::vector<LinkStop> CollectLinks(const std::vector<Line>& lines) {
    std::vector<LinkStop> stops;
    // Carried over from line to line and cleared by a run without a link. It is true only once a
    // stop exists, so stops.back() below has an element to look at.
    bool continuing = false;
    for (const Line& line : lines) {
        for (const Run& run : line.runs) {
            if (!run.link) {
                continuing = false;
                continue;
            }
            if (!continuing || stops.back().link != *run.link)
                stops.push_back({*run.link, {}});
            stops.back().boxes.push_back(
                {run.x, line.top, run.x + run.width, line.top + line.height});
            continuing = true;
        }
    }
    return stops;
}

}  // namespace

std::optional<ContextId> Layout::linkAt(POINT point) const {
    for (const Line& line : lines) {
        // Both ranges leave out their far edge, so a point on the border of two touching lines or
        // runs belongs to one of them.
        if (point.y < line.top || point.y >= line.top + line.height)
            continue;
        for (const Run& run : line.runs) {
            if (run.link && point.x >= run.x && point.x < run.x + run.width)
                return run.link;
        }
    }
    return std::nullopt;
}

Layout LayOut(const Topic& topic, int width, const TextMeasure& measure) {
    Layout layout;
    const int right = width - kMargin;
    LineFiller filler(&layout, measure, kTopMargin);

    // Has to be a named object: the words hold views into its text while they are placed.
    const Block title{BlockKind::Paragraph, {{topic.title, {}}}};
    filler.startBlock(kMargin, right);
    for (const Word& word : SplitWords(title, measure, TextStyle::Title))
        filler.place(word, false);
    filler.finishBlock();

    std::optional<BlockKind> previous;
    for (const Block& block : topic.blocks) {
        filler.skip(GapBefore(previous, block.kind, measure));
        const bool bullet = block.kind == BlockKind::Bullet;
        const bool example = block.kind == BlockKind::Example;
        filler.startBlock(kMargin + (bullet ? kBulletIndent : example ? kExampleIndent : 0), right);
        if (bullet)
            filler.mark(kMargin + kBulletMarkIndent, kBulletMark, TextStyle::Body);
        for (const Word& word : SplitWords(block, measure))
            filler.place(word, example);
        filler.finishBlock();
        previous = block.kind;
    }
    layout.height = filler.top() + kTopMargin;
    layout.links = CollectLinks(layout.lines);
    return layout;
}

}  // namespace win::help
