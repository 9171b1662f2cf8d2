// Walks a reply byte by byte out of one 500-byte receive block, receiving
// the next block when the current one is used up.
#pragma once

#include <cstddef>
#include <string_view>

// Where blocks come from: the transaction's socket, or bytes in a test.
class ReplySource {
  public:
    virtual ~ReplySource() = default;
    // As recv: the number of bytes, 0 when the peer closed, -1 on an error
    // or after a cancel.
    virtual int receive(char* block, int capacity) = 0;
};

inline constexpr int kReceiveBlockBytes = 500;

class ReplyReader {
  public:
    explicit ReplyReader(ReplySource& source) : source_(source) {}

    // The next byte, or false once the reply has ended.
    bool next(char& c) {
        if (position_ == blockLength_ && !receiveBlock())
            return false;
        c = block_[position_++];
        return true;
    }

    // The next byte without taking it.
    bool peek(char& c) {
        if (position_ == blockLength_ && !receiveBlock())
            return false;
        c = block_[position_];
        return true;
    }

    // The unread rest of the current block, after receiving the next block
    // when this one is used up; empty once the reply has ended.
    std::string_view available() {
        if (position_ == blockLength_ && !receiveBlock())
            return {};
        return {block_ + position_, static_cast<std::size_t>(blockLength_ - position_)};
    }
    void consume(std::size_t n) { position_ += static_cast<int>(n); }

    // The result of the last receive (BlockLength).
    int blockLength() const { return blockLength_; }
    // The reply ended with a failed receive (an error or a cancel), not a close.
    bool failed() const { return failed_; }

  private:
    bool receiveBlock();

    ReplySource& source_;
    char block_[kReceiveBlockBytes];
    int blockLength_ = 0;
    int position_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};
