// A help file read into topics. The format, one line at a time (plain ASCII
// or UTF-8, LF or CR LF line ends):
//
//   @topic <context number> <title>   starts a topic; it runs to the next one.
//                                     Lines before the first are comments.
//   (blank line)                      ends a paragraph
//   - text                            a bullet item
//   ! text                            a sub-heading
//   > text                            a keyboard or example line, fixed font,
//                                     kept as written
//   any other line                    joins the paragraph (or bullet) before
//                                     it with a blank; the viewer wraps it
//   [[<context>|<text>]]              anywhere outside example lines: a link
//
// Damaged input never fails the whole file: an @topic line without a valid
// number drops that topic, a link without its closing brackets or with a bad
// number stays as plain text, and a repeated context number keeps the first
// topic.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace win::help {

using ContextId = DWORD;

struct Span {
    std::string text;
    std::optional<ContextId> link;
    bool operator==(const Span&) const = default;
};

enum class BlockKind { Paragraph, Bullet, Heading, Example };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::vector<Span> spans;  // Example blocks hold one span, unchanged
    bool operator==(const Block&) const = default;
};

struct Topic {
    ContextId context = 0;
    std::string title;
    std::vector<Block> blocks;
};

struct Document {
    std::vector<Topic> topics;

    const Topic* find(ContextId context) const;
    // The topic titled "Contents", else the first one; null for an empty file.
    const Topic* contents() const;
};

Document ParseDocument(std::string_view text);

// Paragraph text with its links: runs of blanks become one, ends trimmed.
std::vector<Span> ParseSpans(std::string_view text);

// What the window shows for a context the file lacks, with a link to the
// contents when there are any.
Topic MissingTopic(ContextId context, const Document& document);
// What the window shows when the file cannot be had.
Topic UnreadableFileTopic(std::string_view fileName);

// The topic as plain text: the title, then one line per block.
std::string PlainText(const Topic& topic);

}  // namespace win::help
