/*
 * Turns a server's reply into a linked list of items, one character at a time. ParseListing feeds
 * LineParser, a state machine that stages a line's fields in fixed buffers and hands them to
 * ListingBuilder when the line ends; the builder owns the items until take passes them to the
 * caller. ParseErrorReply does without the line parser and makes one item from the first line that
 * has text. When memory runs out parsing stops, and what was built is returned with outOfMemory
 * set.
 */
#include "engine/listing_parser.h"

#include <string_view>

namespace {

// Bytes beyond a field's capacity are dropped, the rest of its line still
// parses; an over-long port keeps its first nine characters.
template <std::size_t Capacity>
struct FieldText {
    char bytes[Capacity];
    std::size_t length = 0;

    void append(char c) {
        // One byte of the capacity stays unused, the place of the NUL in the item's own field, so
        // setStrings need not cut the text again.
        if (length < Capacity - 1u)
            bytes[length++] = c;
    }
    std::string_view view() const { return {bytes, length}; }
};

// Decimal value as the C library's atoi reads it (leading blanks and TABs,
// an optional sign, digits up to the first other character), cut to 16 bits.
std::int16_t PortValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The port field holds at most nine characters, so the value cannot pass 999,999,999 and
        // fits 32 bits.
        value = value * 10 + (text[i] - '0');
    }
    // Ports above 32,767 keep their bit pattern and read as negative: 40000 is stored as -25536,
    // and a cast back to 16 unsigned bits gives 40000 again.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(negative ? -value : value));
}

// Owns the growing list. finishItem writes through last_ and so needs a successful startItem
// before it.
class ListingBuilder {
  public:
    ListingBuilder() = default;
    ListingBuilder(const ListingBuilder&) = delete;
    ListingBuilder& operator=(const ListingBuilder&) = delete;

    bool startItem(char type) {
        // The count before the item is added serves as its index, so indexes run from 0 in list
        // order.
        GopherItem* item = NewGopherItem(listing_.count);
        if (!item)
            return false;
        item->type = type;
        item->previous = last_;
        (last_ ? last_->next : listing_.items) = item;
        last_ = item;
        ++listing_.count;
        return true;
    }

    // Writes the staged fields into the item the line started.
    bool finishItem(std::string_view display, std::string_view selector, std::string_view host,
                    std::int16_t port, bool gopherPlus) {
        last_->port = port;
        last_->gopherPlus = gopherPlus ? 1 : 0;
        listing_.gopherPlus = listing_.gopherPlus || gopherPlus;
        return last_->setStrings(display, selector, host);
    }

    void markComplete() { listing_.complete = true; }
    void markOutOfMemory() { listing_.outOfMemory = true; }

    Listing take() {
        // A reply without items still gives the user a row to see, unless memory ran out, when the
        // empty list stands for that.
        if (listing_.count == 0 && !listing_.outOfMemory)
            addEmptyDirectoryItem();
        Listing result = listing_;
        // The result now owns the items; without this reset the destructor would delete them under
        // the caller.
        listing_ = Listing{};
        last_ = nullptr;
        return result;
    }

    ~ListingBuilder() { ReleaseItemList(listing_.items); }

  private:
    void addEmptyDirectoryItem() {
        if (!startItem('3') || !last_->setDisplay("(empty directory)"))
            markOutOfMemory();
    }

    Listing listing_;
    GopherItem* last_ = nullptr;
};

// Follows one line through its fields. "0Docs", "/d", "host", "70" and "+", joined by TABs, give
// type '0', display "Docs", selector "/d", port 70 and the Gopher+ mark. A line may end in any
// field; those it never reached stay empty, and its port is then 0.
class LineParser {
  public:
    explicit LineParser(ListingBuilder& builder) : builder_(builder) {}

    // False when the listing is over: its terminating line, or no memory.
    bool take(char c) {
        if (field_ == Field::LineStart)
            return startLine(c);
        if (c == '\r' || c == '\n')
            return endLine();
        if (c == '\t') {
            nextField();
            return true;
        }
        switch (field_) {
            case Field::Display:
                display_.append(c);
                break;
            case Field::Selector:
                selector_.append(c);
                break;
            case Field::Host:
                host_.append(c);
                break;
            case Field::Port:
                port_.append(c);
                break;
            case Field::PlusStart:
                // Only the first character after the port's TAB counts; whatever follows it on the
                // line is ignored.
                gopherPlus_ = c == '+';
                field_ = Field::Ignored;
                break;
            case Field::LineStart:
            case Field::Ignored:
                break;
        }
        return true;
    }

    // A line cut off by the end of the reply keeps what it had.
    bool finish() { return field_ == Field::LineStart || endLine(); }

  private:
    enum class Field { LineStart, Display, Selector, Host, Port, PlusStart, Ignored };

    bool startLine(char c) {
        // Blank lines and the LF of a CR LF pair (even one split across
        // blocks) start nothing.
        if (c == '\r' || c == '\n')
            return true;
        // A dot where the type would stand ends the listing at once, and the rest of its line is
        // not read.
        if (c == '.') {
            builder_.markComplete();
            return false;
        }
        if (!builder_.startItem(c)) {
            builder_.markOutOfMemory();
            return false;
        }
        // LineStart is left only after startItem succeeded, which is what lets endLine call
        // finishItem.
        field_ = Field::Display;
        return true;
    }

    void nextField() {
        switch (field_) {
            case Field::Display:
                field_ = Field::Selector;
                break;
            case Field::Selector:
                field_ = Field::Host;
                break;
            case Field::Host:
                field_ = Field::Port;
                break;
            case Field::Port:
                field_ = Field::PlusStart;
                break;
            case Field::LineStart:
            case Field::PlusStart:
            case Field::Ignored:
                // TABs beyond the last known field are swallowed here, so extra columns do no harm
                // to the line.
                field_ = Field::Ignored;
                break;
        }
    }

    bool endLine() {
        const bool stored = builder_.finishItem(display_.view(), selector_.view(), host_.view(),
                                                PortValue(port_.view()), gopherPlus_);
        // The lengths are cleared only after finishItem has copied the text, since the views point
        // into these buffers.
        display_.length = selector_.length = host_.length = port_.length = 0;
        gopherPlus_ = false;
        field_ = Field::LineStart;
        if (!stored)
            builder_.markOutOfMemory();
        return stored;
    }

    ListingBuilder& builder_;
    Field field_ = Field::LineStart;
    FieldText<GopherItem::kDisplayCapacity> display_;
    FieldText<GopherItem::kSelectorCapacity> selector_;
    FieldText<GopherItem::kHostCapacity> host_;
    FieldText<10> port_;
    bool gopherPlus_ = false;
};

// Drops the error number that leads a Gopher+ error line.
std::string_view ErrorText(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    while (i < line.size() && line[i] == ' ')
        ++i;
    // "1 Not found" gives "Not found". A line of nothing but digits, such as "404", is kept whole
    // so that the item is not left without text.
    return i < line.size() ? line.substr(i) : line;
}

}  // namespace

Listing ParseListing(ReplyReader& reader) {
    ListingBuilder builder;
    LineParser parser(builder);
    char c;
    bool going = true;
    while (going && reader.next(c))
        going = parser.take(c);
    // When going is false the parser has met the terminating line or run out of memory, and no
    // line is pending.
    if (going)
        parser.finish();
    return builder.take();
}

Listing ParseErrorReply(ReplyReader& reader) {
    FieldText<GopherItem::kDisplayCapacity> line;
    char c;
    while (reader.next(c)) {
        if (c == '\r' || c == '\n') {
            // Line breaks ahead of the text are skipped; the first one after it ends the reading.
            if (line.length != 0)
                break;
            continue;
        }
        line.append(c);
    }
    ListingBuilder builder;
    if (!builder.startItem('3') || !builder.finishItem(ErrorText(line.view()), {}, {}, 0, false)) {
        builder.markOutOfMemory();
    }
    // An error reply needs no terminating line, so its listing counts as complete.
    builder.markComplete();
    return builder.take();
}
