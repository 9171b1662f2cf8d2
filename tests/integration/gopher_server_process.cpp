/*
 * Runs a Gopher server as a child process: socat listens on a loopback port and starts gophernicus
 * for each connection. The constructor finds both programs, picks a port, spawns socat and then
 * tries to connect until an attempt succeeds, so the server already accepts connections when
 * running() is true. A step that fails leaves its reason in error_. The object owns the process in
 * pid_, and the destructor ends and reaps it.
 */
#include "tests/integration/gopher_server_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Binding to port 0 makes the kernel choose an unused port, and getsockname tells which. The
// socket is closed again so that socat can bind that port.
std::uint16_t FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool Accepts(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string FindProgram(const std::string& name) {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Searched last, so a program on PATH wins. With PATH unset the text begins with a colon, and
    // the empty entry before it is skipped.
    path += ":/usr/sbin:/sbin:/usr/local/sbin";
    std::istringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

GopherServerProcess::GopherServerProcess(std::string root) : root_(std::move(root)) {
    const std::string socat = FindProgram("socat");
    const std::string gophernicus = FindProgram("gophernicus");
    if (socat.empty() || gophernicus.empty()) {
        error_ = "socat or gophernicus is not installed";
        return;
    }
    port_ = FreeLoopbackPort();
    const std::string port = std::to_string(port_);
    std::vector<std::string> args = {
        socat,
        "TCP-LISTEN:" + port + ",bind=127.0.0.1,reuseaddr,fork",
        "EXEC:" + gophernicus + " -h 127.0.0.1 -p " + port + " -r " + root_ + " -nr -nm -nv -ns",
    };
    // The pointers lead into args, which must stay unchanged until posix_spawn returns; the null
    // ends the list.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, socat.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        error_ = "socat could not be started";
        return;
    }
    // 250 attempts 20 ms apart, so about 5 seconds at most.
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (Accepts(port_))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // pid_ stays set, so the destructor still stops the process.
    error_ = "the server did not start listening";
}

GopherServerProcess::~GopherServerProcess() {
    // Nothing was spawned. kill with -1 would signal every process the user may signal.
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}
