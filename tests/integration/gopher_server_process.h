// A real Gopher server for integration tests: gophernicus behind socat on a
// free loopback port, serving a directory tree the test writes. Started by
// the constructor, stopped by the destructor.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

class GopherServerProcess {
  public:
    explicit GopherServerProcess(std::string root);
    ~GopherServerProcess();
    GopherServerProcess(const GopherServerProcess&) = delete;
    GopherServerProcess& operator=(const GopherServerProcess&) = delete;

    // False (with the reason in error()) when the server could not start.
    bool running() const { return pid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }
    std::uint16_t port() const { return port_; }

  private:
    std::string root_;
    std::string error_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};

// The full path of a program found on PATH or in the sbin directories;
// empty when there is none.
std::string FindProgram(const std::string& name);
