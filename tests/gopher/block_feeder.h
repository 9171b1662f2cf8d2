// Hands a reply to a block-fed reader in chosen pieces (the rest in
// 500-byte blocks), as the transaction's receive loop would, until the
// reader wants no more.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

// feed(block) returns false once the reader is done; the result is the
// number of blocks it was given.
template <typename Feed>
int FeedBlocks(std::string_view reply, const std::vector<int>& pieces, Feed feed) {
    int blocks = 0;
    std::size_t next = 0;
    while (!reply.empty()) {
        std::size_t size = std::min<std::size_t>(reply.size(), 500);
        if (next < pieces.size())
            size = std::min<std::size_t>(size, static_cast<std::size_t>(pieces[next++]));
        ++blocks;
        if (!feed(reply.substr(0, size)))
            break;
        reply.remove_prefix(size);
    }
    return blocks;
}
