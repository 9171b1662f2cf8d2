/*
 * Turns host names into a hostent while the blocking hook keeps running. gethostbyname answers
 * dotted addresses directly and hands other names to a detached thread through a shared
 * PendingLookup. The thread stores its result and writes to a pipe, whose read end the caller
 * watches through WaitWithHook. Publish then places the result in the single lastEntry, so callers
 * must copy what they want to keep.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sockets/blocking.h"
#include "platform/sockets/host_lookup_seam.h"
#include "platform/sockets/posix_socket.h"
#include "platform/sockets/socket_table.h"
#include "platform/sockets/winsock.h"

namespace win {
namespace {

// What the helper thread and the waiting call share. The thread may outlive
// a cancelled call, so it holds its own reference.
struct PendingLookup {
    std::string name;
    sockets::HostLookup resolver;
    // Stored with release order after error and addresses are written, so a reader that loads true
    // with acquire order sees both complete.
    std::atomic<bool> finished{false};
    std::vector<std::uint32_t> addresses;
    int error = 0;
    int readFd = -1;
    int writeFd = -1;
    // Runs when the last reference goes. After a cancelled call that is the helper thread's, so
    // its late Notify still writes to an open pipe and not to a descriptor number reused
    // elsewhere.
    ~PendingLookup() {
        if (readFd >= 0)
            sockets::CloseDescriptor(readFd);
        if (writeFd >= 0)
            sockets::CloseDescriptor(writeFd);
    }
};

// The entry gethostbyname hands out, valid until its next call.
struct HostEntryStorage {
    std::string name;
    std::vector<std::uint32_t> addresses;
    std::vector<char*> addressList;
    char* noAliases[1] = {nullptr};
    hostent entry{};
};

HostEntryStorage lastEntry;

sockets::HostLookup lookupOverride;

void LookUp(PendingLookup& lookup) {
    lookup.error = lookup.resolver ? lookup.resolver(lookup.name, &lookup.addresses)
                                   : sockets::LookUpHost(lookup.name, &lookup.addresses);
    lookup.finished.store(true, std::memory_order_release);
}

hostent* Publish(const char* name, std::vector<std::uint32_t> addresses) {
    lastEntry.name = name;
    lastEntry.addresses = std::move(addresses);
    lastEntry.addressList.clear();
    // The pointers refer to the vector's own elements, so the list is built only after the
    // addresses have reached their final place, and neither vector may change while the entry is
    // in use.
    for (std::uint32_t& address : lastEntry.addresses) {
        lastEntry.addressList.push_back(reinterpret_cast<char*>(&address));
    }
    lastEntry.addressList.push_back(nullptr);
    lastEntry.entry.h_name = lastEntry.name.data();
    lastEntry.entry.h_aliases = lastEntry.noAliases;
    lastEntry.entry.h_addrtype = AF_INET;
    lastEntry.entry.h_length = 4;
    lastEntry.entry.h_addr_list = lastEntry.addressList.data();
    return &lastEntry.entry;
}

hostent* Fail(int error) {
    WSASetLastError(error);
    return nullptr;
}

// Resolves on a helper thread so the blocking hook keeps running.
int LookUpWithHook(const std::shared_ptr<PendingLookup>& lookup) {
    if (!sockets::OpenNotifier(&lookup->readFd, &lookup->writeFd)) {
        // Without a pipe, or below without a thread, the name is resolved on the calling thread;
        // the hook does not run meanwhile and the call cannot be cancelled.
        LookUp(*lookup);
        return lookup->error;
    }
    try {
        std::thread([lookup] {
            LookUp(*lookup);
            sockets::Notify(lookup->writeFd);
        }).detach();
    } catch (...) {
        LookUp(*lookup);
        return lookup->error;
    }
    auto probe = [&lookup](int timeoutMs) {
        return sockets::WaitReadable(lookup->readFd, timeoutMs);
    };
    switch (sockets::WaitWithHook(probe)) {
        case sockets::WaitOutcome::Ready:
            // A descriptor can also poll as ready because of an error, so the result is read only
            // if the thread really finished.
            return lookup->finished.load(std::memory_order_acquire) ? lookup->error
                                                                    : WSANO_RECOVERY;
        case sockets::WaitOutcome::Cancelled:
            return WSAEINTR;
        case sockets::WaitOutcome::Failed:
            return WSANO_RECOVERY;
    }
    return WSANO_RECOVERY;
}

}  // namespace

namespace sockets {
void SetHostLookupForTesting(HostLookup lookup) {
    lookupOverride = std::move(lookup);
}
}  // namespace sockets

hostent* gethostbyname(const char* name) {
    if (!sockets::SocketsStarted())
        return Fail(WSANOTINITIALISED);
    if (!name)
        return Fail(WSAEFAULT);
    sockets::BlockingCall call;
    if (!call.acquired())
        return Fail(WSAEINPROGRESS);

    std::uint32_t dotted = 0;
    if (sockets::ParseDotted(name, &dotted))
        return Publish(name, {dotted});
    if (*name == '\0')
        return Fail(WSAHOST_NOT_FOUND);

    auto lookup = std::make_shared<PendingLookup>();
    lookup->name = name;
    // The thread gets its own copy, so replacing the override later does not disturb a lookup
    // under way.
    lookup->resolver = lookupOverride;
    if (int error = LookUpWithHook(lookup))
        return Fail(error);
    return Publish(name, std::move(lookup->addresses));
}

u_long inet_addr(const char* dotted) {
    std::uint32_t address = 0;
    // Only the full four-part form parses: "10.1" gives INADDR_NONE.
    if (!dotted || !sockets::ParseDotted(dotted, &address))
        return INADDR_NONE;
    return address;
}

}  // namespace win
