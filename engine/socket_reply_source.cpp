#include "engine/socket_reply_source.h"

#include "engine/notifications.h"
#include "engine/private_messages.h"

int SocketReplySource::receive(char* block, int capacity) {
    BusyCursor(kBusyCursorNextFrame);
    return win::recv(socket_, block, capacity, 0);
}

bool SendRequest(win::SOCKET socket, const char* request, int length) {
    return win::send(socket, request, length, 0) == length;
}
