/*
 * Turns the text of a help file into topics, blocks and spans. ParseDocument cuts the text into
 * lines and feeds them to a Reader, which tells the kind of block from how a line starts and
 * gathers paragraph and bullet text in one buffer. That buffer goes through ParseSpans only when
 * the block closes, so a link may run over several source lines. Reader::finish has to follow the
 * last line, or a paragraph still open there is lost.
 */
#include "platform/help/help_document.h"

#include <charconv>

namespace win::help {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsBlankLine(std::string_view line) {
    for (char c : line) {
        if (!IsBlank(c))
            return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The whole string has to be one decimal number that fits ContextId: "12x" stops short of the end
// and a number too big sets error, and both give nullopt, as an empty string does.
std::optional<ContextId> ParseContext(std::string_view digits) {
    ContextId value = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Control characters would draw as boxes or move nothing: they read as blanks.
bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// Appends text with each run of blanks as one blank, never doubling the
// blank that out already ends with.
void AppendCollapsed(std::string* out, std::string_view text) {
    for (char c : text) {
        if (IsBlank(c) || IsControl(c)) {
            if (out->empty() || out->back() != ' ')
                out->push_back(' ');
        } else {
            out->push_back(c);
        }
    }
}

bool EndsInBlank(const std::vector<Span>& spans) {
    return !spans.empty() && !spans.back().text.empty() && spans.back().text.back() == ' ';
}

// Text is collapsed piece by piece, so a blank on each side of a seam would give two: the leading
// one goes when the span before ends in a blank or there is none. Plain text joins a plain span
// before it, while a link gets a span of its own.
void AddText(std::vector<Span>* spans, std::string_view text, std::optional<ContextId> link) {
    std::string collapsed;
    AppendCollapsed(&collapsed, text);
    if (!collapsed.empty() && collapsed.front() == ' ' && (spans->empty() || EndsInBlank(*spans)))
        collapsed.erase(0, 1);
    if (collapsed.empty())
        return;
    if (!link && !spans->empty() && !spans->back().link) {
        spans->back().text += collapsed;
        return;
    }
    spans->push_back({std::move(collapsed), link});
}

// Collapsed text ends in at most one blank, so one pop_back is enough; a span that becomes empty
// is removed and the one before it is trimmed in turn.
void TrimSpans(std::vector<Span>* spans) {
    while (!spans->empty()) {
        std::string& last = spans->back().text;
        if (!last.empty() && last.back() == ' ')
            last.pop_back();
        if (!last.empty())
            break;
        spans->pop_back();
    }
}

std::string ExampleText(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') {
            // Fills up to the next multiple of 8: after 3 bytes a tab adds 5 blanks, after 8 it
            // adds 8.
            out.append(8 - out.size() % 8, ' ');
        } else {
            out.push_back(IsControl(c) ? ' ' : c);
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

struct TopicHeader {
    ContextId context = 0;
    std::string title;
};

bool IsTopicLine(std::string_view line) {
    constexpr std::string_view kKeyword = "@topic";
    return line.starts_with(kKeyword) &&
           (line.size() == kKeyword.size() || IsBlank(line[kKeyword.size()]));
}

std::optional<TopicHeader> ParseTopicLine(std::string_view line) {
    std::string_view rest = TrimBlanks(line.substr(6));
    std::size_t numberEnd = 0;
    while (numberEnd < rest.size() && !IsBlank(rest[numberEnd]))
        ++numberEnd;
    auto context = ParseContext(rest.substr(0, numberEnd));
    if (!context)
        return std::nullopt;
    TopicHeader header{*context, {}};
    AppendCollapsed(&header.title, TrimBlanks(rest.substr(numberEnd)));
    if (header.title.empty())
        header.title = "Topic " + std::to_string(*context);
    return header;
}

// Reads line by line; a paragraph or bullet stays open to take more lines.
class Reader {
  public:
    explicit Reader(Document* document) : document_(document) {}

    void line(std::string_view line) {
        if (IsTopicLine(line)) {
            startTopic(line);
        } else if (topic_ == nullptr) {
            return;
        } else if (IsBlankLine(line)) {
            closeBlock();
        } else if (line.starts_with("- ")) {
            closeBlock();
            open_ = BlockKind::Bullet;
            pending_.assign(line.substr(2));
        } else if (line.starts_with("! ")) {
            closeBlock();
            addBlock(BlockKind::Heading, ParseSpans(line.substr(2)));
        } else if (line.starts_with("> ") || line == ">") {
            closeBlock();
            // A bare ">" has length 1, so the cut is limited to 1 and leaves an empty example
            // line; substr(2) would throw.
            addBlock(BlockKind::Example,
                     {{ExampleText(line.substr(std::min<std::size_t>(2, line.size()))), {}}});
        } else if (open_) {
            pending_.push_back(' ');
            pending_.append(line);
        } else {
            open_ = BlockKind::Paragraph;
            pending_.assign(line);
        }
    }

    void finish() { closeBlock(); }

  private:
    void startTopic(std::string_view line) {
        // The open block is stored while topic_ still points to its own topic. After that topic_
        // stays null if the header is bad or its context is taken, so line() skips everything up
        // to the next @topic line.
        closeBlock();
        topic_ = nullptr;
        auto header = ParseTopicLine(line);
        if (!header || document_->find(header->context) != nullptr)
            return;
        document_->topics.push_back({header->context, std::move(header->title), {}});
        topic_ = &document_->topics.back();
    }

    void closeBlock() {
        if (open_)
            addBlock(*open_, ParseSpans(pending_));
        open_.reset();
        pending_.clear();
    }

    void addBlock(BlockKind kind, std::vector<Span> spans) {
        if (topic_ == nullptr)
            return;
        // A paragraph, bullet or heading with no text left is dropped; an empty example line is
        // kept as a blank line.
        if (kind != BlockKind::Example && spans.empty())
            return;
        topic_->blocks.push_back({kind, std::move(spans)});
    }

    Document* document_;
    // Points into document_->topics, whose push_back may move the elements; startTopic is the one
    // place that adds a topic, and it sets the pointer anew right after.
    Topic* topic_ = nullptr;
    std::optional<BlockKind> open_;
    std::string pending_;
};

}  // namespace

const Topic* Document::find(ContextId context) const {
    for (const Topic& t : topics) {
        if (t.context == context)
            return &t;
    }
    return nullptr;
}

const Topic* Document::contents() const {
    for (const Topic& t : topics) {
        if (t.title == "Contents")
            return &t;
    }
    return topics.empty() ? nullptr : &topics.front();
}

// "see [[5|the map]]." gives "see ", then "the map" with link 5, then ".". plainFrom marks the
// start of the text not yet stored.
std::vector<Span> ParseSpans(std::string_view text) {
    std::vector<Span> spans;
    std::size_t plainFrom = 0;
    std::size_t at = 0;
    while ((at = text.find("[[", at)) != std::string_view::npos) {
        const std::size_t close = text.find("]]", at + 2);
        const std::size_t bar = text.find('|', at + 2);
        if (close == std::string_view::npos)
            break;
        std::optional<ContextId> link;
        std::string_view label;
        // A missing bar is npos, the largest value, so it fails this test just as a bar beyond the
        // closing brackets does.
        if (bar < close) {
            link = ParseContext(TrimBlanks(text.substr(at + 2, bar - at - 2)));
            label = TrimBlanks(text.substr(bar + 1, close - bar - 1));
        }
        if (!link || label.empty()) {
            // Steps over the opening brackets alone and leaves plainFrom, so they stay as text and
            // a link further in is still found: "[[x [[5|map]]" gives "[[x " and a link to 5.
            at += 2;
            continue;
        }
        AddText(&spans, text.substr(plainFrom, at - plainFrom), std::nullopt);
        AddText(&spans, label, link);
        at = close + 2;
        plainFrom = at;
    }
    AddText(&spans, text.substr(plainFrom), std::nullopt);
    TrimSpans(&spans);
    return spans;
}

Document ParseDocument(std::string_view text) {
    // A UTF-8 byte order mark would keep an @topic on the first line from being recognised.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Document document;
    Reader reader(&document);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        reader.line(line);
    }
    reader.finish();
    return document;
}

Topic MissingTopic(ContextId context, const Document& document) {
    Topic topic{context, "Topic not found", {}};
    topic.blocks.push_back({BlockKind::Paragraph,
                            {{"No help topic for context " + std::to_string(context) + ".", {}}}});
    // A document without topics has no contents topic, so the sentence with the link is left out.
    if (const Topic* contents = document.contents())
        topic.blocks.push_back(
            {BlockKind::Paragraph,
             {{"See the ", {}}, {contents->title, contents->context}, {".", {}}}});
    return topic;
}

Topic UnreadableFileTopic(std::string_view fileName) {
    Topic topic{0, "Help file not found", {}};
    std::string text = "The help file \"";
    AppendCollapsed(&text, fileName);
    text += "\" cannot be found or read.";
    topic.blocks.push_back({BlockKind::Paragraph, {{std::move(text), {}}}});
    return topic;
}

std::string PlainText(const Topic& topic) {
    std::string out = topic.title;
    for (const Block& block : topic.blocks) {
        out += '\n';
        if (block.kind == BlockKind::Bullet)
            out += "- ";
        for (const Span& span : block.spans)
            out += span.text;
    }
    return out;
}

}  // namespace win::help
