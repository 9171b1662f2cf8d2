// Reply bytes handed out in chosen pieces, so a test decides where each
// receive block ends, and how the reply ends (closed or failed).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gopher/reply_reader.h"

class ChunkedSource : public ReplySource {
  public:
    // pieces: the sizes of successive receives; what is left after them
    // goes in full blocks.
    explicit ChunkedSource(std::string bytes, std::vector<int> pieces = {}, int endResult = 0)
        : bytes_(std::move(bytes)), pieces_(std::move(pieces)), endResult_(endResult) {}

    int receive(char* block, int capacity) override {
        ++receives_;
        const std::size_t left = bytes_.size() - offset_;
        if (left == 0)
            return endResult_;
        std::size_t size = std::min<std::size_t>(left, static_cast<std::size_t>(capacity));
        if (next_ < pieces_.size()) {
            size = std::min<std::size_t>(size, static_cast<std::size_t>(pieces_[next_++]));
        }
        std::memcpy(block, bytes_.data() + offset_, size);
        offset_ += size;
        return static_cast<int>(size);
    }

    int receives() const { return receives_; }

  private:
    std::string bytes_;
    std::vector<int> pieces_;
    int endResult_;
    std::size_t offset_ = 0;
    std::size_t next_ = 0;
    int receives_ = 0;
};
