#include "engine/socket_reply_source.h"

#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "resources/resource_ids.h"

int SocketReplySource::receive(char* block, int capacity) {
    BusyCursor(kBusyCursorNextFrame);
    const int length = win::recv(socket_, block, capacity, 0);
    if (length > 0)
        received_ += static_cast<win::DWORD>(length);
    else if (length < 0 && !Engine.TransferCancelled)
        failed_ = true;
    // The receive that ends the reply shows the count too: every frame of
    // a transfer comes with its count.
    if (count_ == ByteCount::Shown && received_ > 0)
        ShowStatus(kStatusReceiving, received_);
    return length;
}

bool SendRequest(win::SOCKET socket, const char* request, int length) {
    return win::send(socket, request, length, 0) == length;
}
