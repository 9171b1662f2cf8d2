/*
 * Picks and starts one of two Gopher servers for a root directory and hands it back as a
 * RealServer that the caller owns. Gophernicus comes through an adapter that forwards to
 * GopherServerProcess; pygopherd has its own class.
 */
#include "tests/integration/servers/real_server.h"

#include "tests/integration/gopher_server_process.h"
#include "tests/integration/servers/pygopherd_server.h"

namespace servers {
namespace {

// gophernicus behind socat, as the engine's own integration tests run it.
class GophernicusServer final : public RealServer {
  public:
    explicit GophernicusServer(const std::filesystem::path& root) : process_(root.string()) {}
    bool running() const override { return process_.running(); }
    const std::string& error() const override { return process_.error(); }
    std::uint16_t port() const override { return process_.port(); }

  private:
    GopherServerProcess process_;
};

}  // namespace

std::string ServerName(ServerKind kind) {
    return kind == ServerKind::Gophernicus ? "gophernicus" : "pygopherd";
}

std::unique_ptr<RealServer> StartServer(ServerKind kind, const std::filesystem::path& root) {
    // Any kind other than Gophernicus ends up as pygopherd, so a third ServerKind needs its own
    // branch here and in ServerName.
    if (kind == ServerKind::Gophernicus)
        return std::make_unique<GophernicusServer>(root);
    return std::make_unique<PygopherdServer>(root);
}

}  // namespace servers
