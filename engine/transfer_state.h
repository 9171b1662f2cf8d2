// The one socket of the transaction in progress, where CancelTransfer finds
// it, and whether that transaction was cancelled.
#pragma once

#include "platform/sockets/winsock.h"

struct TransferState {
    win::SOCKET Socket = win::INVALID_SOCKET;
    // A transaction is under way.
    bool Active = false;
    // The user cancelled it: "Request Canceled." stays up while it unwinds,
    // and what it would have made is not made.
    bool Cancelled = false;
};

inline TransferState Transfer;
