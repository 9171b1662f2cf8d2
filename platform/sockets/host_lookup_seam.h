// Lets a test stand in for the system resolver, which would otherwise ask
// the network about names that loopback tests must not send anywhere. The
// function runs on the lookup's helper thread, as the real resolver does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace win::sockets {

// Returns 0 and fills addresses (network order), or a WSA error number.
using HostLookup = std::function<int(const std::string& name, std::vector<std::uint32_t>*)>;

// An empty function restores the system resolver.
void SetHostLookupForTesting(HostLookup lookup);

}  // namespace win::sockets
