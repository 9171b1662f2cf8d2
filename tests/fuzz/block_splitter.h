// Cuts a fuzz input into receive blocks of 1 to 500 bytes: the first four
// bytes seed the block sizes, the rest is the reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class BlockSplitter {
  public:
    BlockSplitter(const std::uint8_t* data, std::size_t size) {
        const std::size_t seedBytes = size < 4 ? size : 4;
        std::memcpy(&state_, data, seedBytes);
        state_ |= 1u;
        reply_ = {reinterpret_cast<const char*>(data) + seedBytes, size - seedBytes};
    }

    // What is left of the reply, all of it before the first next().
    std::string_view rest() const { return reply_; }

    // The next block; empty once the reply is used up.
    std::string_view next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        const std::size_t piece = 1u + state_ % 500u;
        const std::string_view block = reply_.substr(0, piece);
        reply_.remove_prefix(block.size());
        return block;
    }

  private:
    std::string_view reply_;
    std::uint32_t state_ = 0;
};
