// Reply blocks from the transaction's socket. Every receive advances the
// busy cursor one frame first, and every block received shows the bytes
// received so far, so a long menu shows its progress as a download does.
#pragma once

#include "gopher/reply_reader.h"
#include "platform/base/types.h"
#include "platform/sockets/winsock.h"

class SocketReplySource : public ReplySource {
  public:
    explicit SocketReplySource(win::SOCKET socket) : socket_(socket) {}
    int receive(char* block, int capacity) override;
    // The bytes received so far.
    win::DWORD received() const { return received_; }

  private:
    win::SOCKET socket_;
    win::DWORD received_ = 0;
};

// Sends the whole request; false when it could not be sent.
bool SendRequest(win::SOCKET socket, const char* request, int length);
