// The two real Gopher servers of the integration tests behind one face:
// each is started on a free loopback port with a configuration of our own,
// serving a ServedTree, and stopped when the object goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace servers {

enum class ServerKind { Gophernicus, Pygopherd };

std::string ServerName(ServerKind kind);

class RealServer {
  public:
    virtual ~RealServer() = default;
    // False (with the reason in error()) when the server could not start.
    virtual bool running() const = 0;
    virtual const std::string& error() const = 0;
    virtual std::uint16_t port() const = 0;
};

std::unique_ptr<RealServer> StartServer(ServerKind kind, const std::filesystem::path& root);

}  // namespace servers
