// pygopherd on a free loopback port, from a configuration file written next
// to the served tree: its own interface, port and server name, no chroot,
// no syslog, the exec handler on (for the search script) and no directory
// cache left in the tree.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/integration/servers/real_server.h"

namespace servers {

class PygopherdServer final : public RealServer {
  public:
    // advertisedPort, when not 0, is the port its menus and +INFO lines name
    // instead of its own (a relay's in front of it).
    explicit PygopherdServer(const std::filesystem::path& root, std::uint16_t advertisedPort = 0);
    ~PygopherdServer() override;
    PygopherdServer(const PygopherdServer&) = delete;
    PygopherdServer& operator=(const PygopherdServer&) = delete;

    bool running() const override { return pid_ > 0 && error_.empty(); }
    const std::string& error() const override { return error_; }
    std::uint16_t port() const override { return port_; }

  private:
    std::filesystem::path configDir_;
    std::string error_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};

// The configuration pygopherd reads, for a root, a port and the port it
// advertises (0: its own).
std::string PygopherdConfiguration(const std::filesystem::path& root, std::uint16_t port,
                                   std::uint16_t advertisedPort);

}  // namespace servers
