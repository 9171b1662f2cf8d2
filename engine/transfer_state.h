// The one socket of the transaction in progress, where CancelTransfer finds it.
#pragma once

#include "platform/sockets/winsock.h"

struct TransferState {
    win::SOCKET Socket = win::INVALID_SOCKET;
};

inline TransferState Transfer;
