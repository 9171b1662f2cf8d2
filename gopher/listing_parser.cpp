#include "gopher/listing_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gopher/item_arena.h"

namespace {

// Bytes beyond a field's capacity are dropped, the rest of its line still
// parses; an over-long port keeps its first nine characters.
template <std::size_t Capacity>
struct FieldText {
    static constexpr std::size_t kLongest = Capacity - 1u;
    char bytes[Capacity];
    std::size_t length = 0;

    void append(std::string_view run) {
        const std::size_t taken = std::min(run.size(), Capacity - 1u - length);
        std::memcpy(bytes + length, run.data(), taken);
        length += taken;
    }
    std::string_view view() const { return {bytes, length}; }
};

// The start of a line that one block cut off, kept until the next block
// ends it, so the line can be parsed whole like the others. A line longer
// than any a menu needs is not kept.
struct CarriedLine {
    static constexpr std::size_t kCapacity = 2048;
    char bytes[kCapacity];
    std::size_t length = 0;

    bool take(const char* from, const char* to) {
        const auto size = static_cast<std::size_t>(to - from);
        if (size > kCapacity - length)
            return false;
        std::memcpy(bytes + length, from, size);
        length += size;
        return true;
    }
};

// The bytes that end a field's text: TAB, CR, LF.
constexpr std::array<bool, 256> kFieldEnd = [] {
    std::array<bool, 256> table{};
    table['\t'] = table['\r'] = table['\n'] = true;
    return table;
}();

// Flags (0x80) every byte of word equal to the byte that `pattern` repeats.
// Only the lowest flag is sure, which is the one wanted: the first match,
// the lowest byte on a little-endian machine.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kOnes = 0x0101010101010101u;
std::uint64_t BytesEqual(std::uint64_t word, std::uint64_t pattern) {
    const std::uint64_t x = word ^ pattern;
    return (x - kOnes) & ~x & (kOnes << 7);
}

// The first TAB, CR or LF from p on (or NUL, when StopAtNul), or end. Menu
// fields run to tens of bytes and this scan is most of the parse: sixteen
// bytes are looked at a time where the processor has SSE2 (every x86-64
// does), else eight.
template <bool StopAtNul>
const char* FindFieldEnd(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, cr)),
                         _mm_cmpeq_epi8(bytes, lf));
        if constexpr (StopAtNul)
            found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(found)))
            return p + std::countr_zero(mask);
    }
#endif
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        std::uint64_t found = BytesEqual(word, kOnes * '\t') | BytesEqual(word, kOnes * '\r') |
                              BytesEqual(word, kOnes * '\n');
        if constexpr (StopAtNul)
            found |= BytesEqual(word, 0);
        if (found)
            return p + std::countr_zero(found) / 8;
    }
    while (p < end && !kFieldEnd[static_cast<unsigned char>(*p)] && (!StopAtNul || *p != '\0'))
        ++p;
    return p;
}

// The first CR or LF from p on (TABs are part of the text), or end.
const char* FindLineEnd(const char* p, const char* end) {
    p = FindFieldEnd<false>(p, end);
    while (p < end && *p == '\t')
        p = FindFieldEnd<false>(p + 1, end);
    return p;
}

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
        value = value * 10 + (text[i] - '0');
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(negative ? -value : value));
}

// Links items in reply order and owns them until the listing is taken.
class ListingBuilder {
  public:
    ListingBuilder() = default;
    ListingBuilder(const ListingBuilder&) = delete;
    ListingBuilder& operator=(const ListingBuilder&) = delete;
    ~ListingBuilder() { ReleaseItemList(listing_.items); }

    bool addItem(char type, std::string_view display, std::string_view selector,
                 std::string_view host, std::int16_t port, bool gopherPlus,
                 ItemText text = ItemText::MayHoldNul) {
        GopherItem* item = NewGopherItem(listing_.count, display, selector, host, &arena_, text);
        if (!item) {
            listing_.outOfMemory = true;
            return false;
        }
        item->type = type;
        item->port = port;
        item->gopherPlus = gopherPlus ? 1 : 0;
        item->previous = last_;
        (last_ ? last_->next : listing_.items) = item;
        last_ = item;
        ++listing_.count;
        listing_.gopherPlus = listing_.gopherPlus || gopherPlus;
        return true;
    }

    void markComplete() { listing_.complete = true; }

    Listing take() {
        if (listing_.count == 0 && !listing_.outOfMemory) {
            addItem('3', "(empty directory)", {}, {}, 0, false);
        }
        Listing result = listing_;
        result.last = last_;
        listing_ = Listing{};
        last_ = nullptr;
        return result;
    }

  private:
    ItemArena arena_;
    Listing listing_;
    GopherItem* last_ = nullptr;
};

// One menu line at a time, fed with whatever part of it each block holds.
// A line's item is made when the line ends, with all its strings at once.
class LineParser {
  public:
    explicit LineParser(ListingBuilder& builder) : builder_(builder) {}

    // Takes bytes up to the end of the listing; returns how many it took.
    std::size_t feed(std::string_view bytes) {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        if (carried_.length != 0 && !over_)
            p = finishCarriedLine(p, end);
        while (p < end && !over_) {
            if (field_ != Field::LineStart) {
                p = gatherField(p, end);
                continue;
            }
            // Most lines lie whole in one block: their fields are taken
            // where they are, with no copy before the item's own.
            const WholeLine line = parseWholeLine(p, end);
            if (line.next) {
                p = line.next;
            } else if (line.runsPastBlock && carried_.take(p, end)) {
                p = end;
            } else {
                startLine(*p++);
            }
        }
        return static_cast<std::size_t>(p - bytes.data());
    }

    bool over() const { return over_; }

    // A line cut off by the end of the reply keeps what it had.
    void finish() {
        if (over_)
            return;
        if (carried_.length != 0)
            gatherCarriedLine();
        if (field_ != Field::LineStart)
            endLine();
    }

  private:
    enum class Field { LineStart, Display, Selector, Host, Port, PlusStart, Ignored };

    struct WholeLine {
        // The byte after the line's CR or LF once its item is made, else null.
        const char* next = nullptr;
        // Null because the line goes on past the block.
        bool runsPastBlock = false;
    };

    // The line that starts at p, when it ends before end: its item is made.
    // Not when it runs past the block, starts with a line end or the
    // terminating '.', or holds a NUL (rare: the gathering path cuts the
    // field there).
    WholeLine parseWholeLine(const char* p, const char* end) {
        if (*p == '\r' || *p == '\n' || *p == '.')
            return {};
        const char type = *p++;
        std::string_view fields[4];
        bool gopherPlus = false;
        for (int field = 0;; ++field) {
            const char* stop = FindFieldEnd<true>(p, end);
            if (stop == end)
                return {nullptr, true};
            if (*stop == '\0')
                return {};
            fields[field] = std::string_view(p, static_cast<std::size_t>(stop - p));
            p = stop + 1;
            if (*stop != '\t')
                break;
            if (field == 3) {
                // The Gopher+ field and any after it run to the line's end.
                if (p == end)
                    return {nullptr, true};
                gopherPlus = *p == '+';
                const char* lineEnd = FindLineEnd(p, end);
                if (lineEnd == end)
                    return {nullptr, true};
                p = lineEnd + 1;
                break;
            }
        }
        const std::string_view port = fields[3].substr(0, decltype(port_)::kLongest);
        if (!builder_.addItem(type, fields[0], fields[1], fields[2], PortValue(port), gopherPlus,
                              ItemText::HoldsNoNul))
            over_ = true;
        return {p, false};
    }

    // The rest of the line the last block cut off, from p on. A line that
    // ends in this block is parsed whole from its carried copy, as any
    // other; one that does not fit the copy is gathered field by field.
    const char* finishCarriedLine(const char* p, const char* end) {
        const char* lineEnd = FindLineEnd(p, end);
        const char* through = lineEnd == end ? end : lineEnd + 1;
        if (!carried_.take(p, through)) {
            gatherCarriedLine();
            return p;
        }
        if (lineEnd == end)
            return end;
        if (!parseWholeLine(carried_.bytes, carried_.bytes + carried_.length).next)
            gatherCarriedLine();
        carried_.length = 0;
        return through;
    }

    // The carried bytes through the gathering path.
    void gatherCarriedLine() {
        const char* p = carried_.bytes;
        const char* const end = p + carried_.length;
        carried_.length = 0;
        startLine(*p++);
        while (p < end && field_ != Field::LineStart)
            p = gatherField(p, end);
    }

    // One field's text up to its TAB or line end, or the block's end.
    const char* gatherField(const char* p, const char* end) {
        const char* stop = FindFieldEnd<false>(p, end);
        if (stop != p)
            appendToField(std::string_view(p, static_cast<std::size_t>(stop - p)));
        if (stop == end)
            return end;
        if (*stop == '\t') {
            nextField();
        } else {
            endLine();
        }
        return stop + 1;
    }

    void appendToField(std::string_view text) {
        switch (field_) {
            case Field::Display:
                display_.append(text);
                break;
            case Field::Selector:
                selector_.append(text);
                break;
            case Field::Host:
                host_.append(text);
                break;
            case Field::Port:
                port_.append(text);
                break;
            case Field::PlusStart:
                gopherPlus_ = text[0] == '+';
                field_ = Field::Ignored;
                break;
            case Field::LineStart:
            case Field::Ignored:
                break;
        }
    }

    void startLine(char c) {
        // Blank lines and the LF of a CR LF pair (even one split across
        // blocks) start nothing.
        if (c == '\r' || c == '\n')
            return;
        if (c == '.') {
            builder_.markComplete();
            over_ = true;
            return;
        }
        type_ = c;
        field_ = Field::Display;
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
                field_ = Field::Ignored;
                break;
        }
    }

    void endLine() {
        if (!builder_.addItem(type_, display_.view(), selector_.view(), host_.view(),
                              PortValue(port_.view()), gopherPlus_)) {
            over_ = true;
        }
        display_.length = selector_.length = host_.length = port_.length = 0;
        gopherPlus_ = false;
        field_ = Field::LineStart;
    }

    ListingBuilder& builder_;
    Field field_ = Field::LineStart;
    bool over_ = false;
    char type_ = '0';
    FieldText<GopherItem::kDisplayCapacity> display_;
    FieldText<GopherItem::kSelectorCapacity> selector_;
    FieldText<GopherItem::kHostCapacity> host_;
    FieldText<10> port_;
    bool gopherPlus_ = false;
    CarriedLine carried_;
};

// Drops the error number that leads a Gopher+ error line.
std::string_view ErrorText(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    while (i < line.size() && line[i] == ' ')
        ++i;
    return i < line.size() ? line.substr(i) : line;
}

}  // namespace

Listing ParseListing(ReplyReader& reader) {
    ListingBuilder builder;
    LineParser parser(builder);
    while (!parser.over()) {
        const std::string_view bytes = reader.available();
        if (bytes.empty())
            break;
        reader.consume(parser.feed(bytes));
    }
    // A line the connection broke off in the middle is no item.
    if (!reader.failed())
        parser.finish();
    return builder.take();
}

// A Gopher+ error block is a line of the error number and the
// administrator's contact, then the message: the message is what the user
// needs, the contact line stands in when there is none.
Listing ParseErrorReply(ReplyReader& reader) {
    FieldText<GopherItem::kDisplayCapacity> lines[2];
    int line = 0;
    for (char c; line < 2 && reader.next(c);) {
        if (c == '\r' || c == '\n') {
            if (lines[line].length != 0)
                ++line;
            continue;
        }
        lines[line].append(std::string_view(&c, 1));
    }
    const std::string_view message =
        lines[1].length != 0 ? lines[1].view() : ErrorText(lines[0].view());
    ListingBuilder builder;
    builder.addItem('3', message, {}, {}, 0, false);
    builder.markComplete();
    return builder.take();
}
