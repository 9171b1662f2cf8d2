// Reads the reply to an attribute request (selector TAB '!') into the four
// block lists, one receive block at a time, in one bounded pass: a Gopher+
// header line, then "+NAME:" lines that select a block and the blank-led
// text lines that belong to it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "gopher/attribute_lists.h"

enum class AttributeReplyStatus {
    // Wants the next block; a closed connection simply ends the reply.
    Reading,
    // The reply's terminating '.' line was read (it is kept as a line).
    Complete,
    // The first byte was neither '+' nor '-': a plain server is sending the
    // whole document, so the caller closes the connection at once.
    NotGopherPlus,
    // A Gopher+ error reply ('-'): nothing is listed.
    ErrorReply,
    // The reply passed 64 KiB or 1,000 lines; what came before is kept.
    LimitReached,
};

class AttributeReplyParser {
  public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    static constexpr int kMaxReplyLines = 1000;

    AttributeReplyParser() = default;
    AttributeReplyParser(const AttributeReplyParser&) = delete;
    AttributeReplyParser& operator=(const AttributeReplyParser&) = delete;
    ~AttributeReplyParser() { ReleaseAttributeLists(lists_); }

    // Takes one received block; false once the parser wants no more bytes.
    bool feed(std::string_view block);

    AttributeReplyStatus status() const { return status_; }

    // Hands the lists over to the caller, who releases them.
    AttributeLists take();

  private:
    enum class Phase { FirstByte, HeaderLine, Lines, Over };

    void takeByte(char c);
    void takeLineByte(char c);
    void endLine();
    void startNodeAfterText();
    void startLine(char c);
    void selectBlock();
    void appendText(char c);
    void stop(AttributeReplyStatus status);

    AttributeLists lists_;
    std::array<AttributeLine*, kAttributeBlockCount> tails_{};
    AttributeReplyStatus status_ = AttributeReplyStatus::Reading;
    Phase phase_ = Phase::FirstByte;
    std::size_t bytesRead_ = 0;
    int linesRead_ = 0;
    bool afterCr_ = false;
    bool lineStart_ = true;
    bool nameMode_ = false;
    bool textMode_ = false;
    // None until a known block name is read.
    std::size_t block_ = kAttributeBlockCount;
    FixedString<16> name_;
    std::size_t position_ = 0;
    // The line's bytes so far, to recognise the terminating "." line.
    std::size_t lineLength_ = 0;
    char lineFirst_ = '\0';
};
