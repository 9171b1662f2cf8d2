// Arbitrary replies, cut at arbitrary block boundaries, through the reply
// header step and the listing parser. The first four bytes seed the block
// sizes; the rest is the reply.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gopher/listing_parser.h"
#include "gopher/reply_header.h"

namespace {

// Hands the reply out in blocks whose sizes come from a xorshift generator, so one input gives the
// same cuts on each run.
class FuzzSource : public ReplySource {
  public:
    // The generator maps zero to zero, so the low bit is forced on to keep the state non-zero.
    FuzzSource(const std::uint8_t* data, std::size_t size, std::uint32_t seed)
        : data_(data), size_(size), state_(seed | 1u) {}

    int receive(char* block, int capacity) override {
        // The state no longer changes once the bytes are used up, so repeated calls give the same
        // ending: 0 if the low bit is set, else -1.
        if (offset_ == size_)
            return (state_ & 1u) ? 0 : -1;
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Yields 1 to capacity bytes, never 0, which would read as the end of the reply. With
        // capacity 500, a remainder of 499 gives 500.
        std::size_t piece = 1u + state_ % static_cast<std::uint32_t>(capacity);
        if (piece > size_ - offset_)
            piece = size_ - offset_;
        std::memcpy(block, data_ + offset_, piece);
        offset_ += piece;
        return static_cast<int>(piece);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
    std::uint32_t state_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t seed = 0;
    // An input under four bytes leaves the other seed bytes zero and the reply empty.
    const std::size_t seedBytes = size < 4 ? size : 4;
    std::memcpy(&seed, data, seedBytes);
    FuzzSource source(data + seedBytes, size - seedBytes, seed);
    ReplyReader reader(source);
    ReplyHeaderKind kind;
    ReadReplyHeader(reader, &kind);
    Listing listing =
        kind == ReplyHeaderKind::Error ? ParseErrorReply(reader) : ParseListing(reader);
    std::int32_t count = 0;
    // The index must run 0, 1, 2 in list order, and the number of nodes must match the listing's
    // own count.
    for (const GopherItem* item = listing.items; item; item = item->next) {
        if (item->index != count++ || item->display().size() > 99 ||
            item->selector().size() > 511 || item->host().size() > 99) {
            __builtin_trap();
        }
    }
    if (count != listing.count)
        __builtin_trap();
    ReleaseItemList(listing.items);
    return 0;
}
