#include "gopher/reply_reader.h"

bool ReplyReader::receiveBlock() {
    if (ended_)
        return false;
    blockLength_ = source_.receive(block_, kReceiveBlockBytes);
    position_ = 0;
    // A source that claims more than it was asked for is cut to the block.
    if (blockLength_ > kReceiveBlockBytes)
        blockLength_ = kReceiveBlockBytes;
    if (blockLength_ > 0)
        return true;
    ended_ = true;
    failed_ = blockLength_ < 0;
    blockLength_ = position_ = 0;
    return false;
}
