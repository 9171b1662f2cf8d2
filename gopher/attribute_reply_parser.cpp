#include "gopher/attribute_reply_parser.h"

#include <new>

bool AttributeReplyParser::feed(std::string_view block) {
    for (const char c : block) {
        if (phase_ == Phase::Over)
            break;
        takeByte(c);
    }
    return phase_ != Phase::Over;
}

// A line cut off by the end of the reply or by a limit still shows, so it
// gets its successor as a finished line would.
AttributeLists AttributeReplyParser::take() {
    startNodeAfterText();
    AttributeLists taken = lists_;
    lists_ = AttributeLists{};
    tails_ = {};
    return taken;
}

void AttributeReplyParser::stop(AttributeReplyStatus status) {
    status_ = status;
    phase_ = Phase::Over;
}

void AttributeReplyParser::takeByte(char c) {
    ++bytesRead_;
    switch (phase_) {
        case Phase::FirstByte:
            if (c == '+') {
                phase_ = Phase::HeaderLine;
            } else {
                stop(c == '-' ? AttributeReplyStatus::ErrorReply
                              : AttributeReplyStatus::NotGopherPlus);
            }
            break;
        case Phase::HeaderLine:
            // The length that follows '+' does not end the reading: the
            // reply runs to its '.' line or to the closing of the connection.
            if (c == '\n') {
                ++linesRead_;
                phase_ = Phase::Lines;
            }
            break;
        case Phase::Lines:
            takeLineByte(c);
            break;
        case Phase::Over:
            return;
    }
    if (phase_ != Phase::Over && bytesRead_ >= kMaxReplyBytes)
        stop(AttributeReplyStatus::LimitReached);
}

// CR LF, LF alone and CR alone all end a line, also when a pair is split
// across blocks.
void AttributeReplyParser::takeLineByte(char c) {
    if (c == '\n' && afterCr_) {
        afterCr_ = false;
        return;
    }
    afterCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
        endLine();
        return;
    }
    // TABs inside attribute text show as '#' in the dialogs' edits.
    if (c == '\t')
        c = '#';
    if (lineStart_)
        startLine(c);
    ++lineLength_;
    if (nameMode_) {
        if (c == ':') {
            selectBlock();
        } else {
            name_.push_back(c);
        }
        return;
    }
    if (textMode_)
        appendText(c);
    ++position_;
}

// A line that begins with neither '+' nor a blank keeps the modes of the
// line before, which is how the terminating '.' joins the last block.
void AttributeReplyParser::startLine(char c) {
    lineStart_ = false;
    position_ = 0;
    lineLength_ = 0;
    lineFirst_ = c;
    if (c == '+') {
        nameMode_ = true;
        textMode_ = false;
        name_.clear();
    } else if (c == ' ') {
        textMode_ = true;
        nameMode_ = false;
    }
}

// Text after the ':' of any name line is the selected block's first line,
// never part of the name. An unknown name keeps the block that was current.
void AttributeReplyParser::selectBlock() {
    static constexpr std::string_view kNames[kAttributeBlockCount] = {"+INFO", "+ADMIN", "+VIEWS",
                                                                      "+ABSTRACT"};
    for (std::size_t b = 0; b < kAttributeBlockCount; ++b) {
        if (name_.view() == kNames[b])
            block_ = b;
    }
    nameMode_ = false;
    textMode_ = true;
    position_ = 0;
}

// Drops the one blank that leads each attribute line; a line keeps its
// first 127 characters and the rest of it is skipped.
void AttributeReplyParser::appendText(char c) {
    if (block_ == kAttributeBlockCount || (position_ == 0 && c == ' '))
        return;
    if (!tails_[block_]) {
        AttributeLine* first = new (std::nothrow) AttributeLine;
        if (!first) {
            stop(AttributeReplyStatus::LimitReached);
            return;
        }
        lists_.heads[block_] = tails_[block_] = first;
    }
    tails_[block_]->text.push_back(c);
}

// A new node is started only after a line that put text in the current
// one, so blank lines never leave empty nodes inside a list.
void AttributeReplyParser::endLine() {
    ++linesRead_;
    const bool terminator = lineLength_ == 1 && lineFirst_ == '.';
    startNodeAfterText();
    if (phase_ == Phase::Over)
        return;
    lineStart_ = true;
    lineLength_ = 0;
    lineFirst_ = '\0';
    if (terminator) {
        stop(AttributeReplyStatus::Complete);
    } else if (linesRead_ >= kMaxReplyLines) {
        stop(AttributeReplyStatus::LimitReached);
    }
}

void AttributeReplyParser::startNodeAfterText() {
    if (block_ == kAttributeBlockCount || !tails_[block_] || tails_[block_]->text.empty())
        return;
    AttributeLine* fresh = new (std::nothrow) AttributeLine;
    if (!fresh) {
        stop(AttributeReplyStatus::LimitReached);
        return;
    }
    tails_[block_]->next = fresh;
    tails_[block_] = fresh;
}
