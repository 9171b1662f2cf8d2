// Reply blocks from the transaction's socket, for menus and documents alike.
// Every receive advances the busy cursor one frame first; while the count is
// shown, every receive then shows the bytes received so far (once there are
// any), so a long menu shows its progress as a download does.
#pragma once

#include "gopher/reply_reader.h"
#include "platform/base/types.h"
#include "platform/sockets/winsock.h"

enum class ByteCount { Hidden, Shown };

class SocketReplySource : public ReplySource {
  public:
    explicit SocketReplySource(win::SOCKET socket, ByteCount count = ByteCount::Shown)
        : socket_(socket), count_(count) {}
    int receive(char* block, int capacity) override;
    void showCount() { count_ = ByteCount::Shown; }
    // The bytes received so far.
    win::DWORD received() const { return received_; }
    // A receive failed (a reset, a network error) rather than the server
    // closing the connection: what arrived is not the whole reply. A cancel
    // is not a failure.
    bool failed() const { return failed_; }

  private:
    win::SOCKET socket_;
    ByteCount count_;
    win::DWORD received_ = 0;
    bool failed_ = false;
};

// A reply from the socket as the parsers and the capture file take it: the
// reader walks the blocks the source receives.
struct SocketReply {
    explicit SocketReply(win::SOCKET socket, ByteCount count = ByteCount::Shown)
        : source(socket, count), reader(source) {}

    SocketReplySource source;
    ReplyReader reader;
};

// Sends the whole request; false when it could not be sent.
bool SendRequest(win::SOCKET socket, const char* request, int length);
