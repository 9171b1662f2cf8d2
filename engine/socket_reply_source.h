// Reply blocks from the transaction's socket; every receive advances the
// busy cursor one frame first.
#pragma once

#include "engine/reply_reader.h"
#include "platform/sockets/winsock.h"

class SocketReplySource : public ReplySource {
  public:
    explicit SocketReplySource(win::SOCKET socket) : socket_(socket) {}
    int receive(char* block, int capacity) override;

  private:
    win::SOCKET socket_;
};

// Sends the whole request; false when it could not be sent.
bool SendRequest(win::SOCKET socket, const char* request, int length);
