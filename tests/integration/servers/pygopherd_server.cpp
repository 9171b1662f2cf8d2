/*
 * Runs pygopherd as a child process for the lifetime of one object. The constructor writes a
 * configuration into a fresh temporary directory, spawns the program on it and waits until its
 * port accepts connections. A failure on the way is left as text in error_ instead of being
 * thrown, and the destructor stops the process and removes the directory.
 */
#include "tests/integration/servers/pygopherd_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "tests/integration/gopher_server_process.h"
#include "tests/integration/servers/loopback.h"

extern char** environ;

namespace servers {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string PygopherdConfiguration(const fs::path& root, std::uint16_t port,
                                   std::uint16_t advertisedPort) {
    // Not detaching keeps the spawned pid the server's own, which the destructor needs to stop it.
    // The root is pasted in unescaped.
    return "[pygopherd]\n"
           "detach = no\n"
           "interface = 127.0.0.1\n"
           "port = " +
           std::to_string(port) +
           "\n"
           "advertisedport = " +
           std::to_string(advertisedPort ? advertisedPort : port) +
           "\n"
           "servername = 127.0.0.1\n"
           "servertype = ForkingTCPServer\n"
           "timeout = 60\n"
           "abstract_headers = on\n"
           "abstract_entries = always\n"
           "tracebacks = no\n"
           "usechroot = no\n"
           "enable_tls = no\n"
           "root = " +
           root.string() +
           "\n"
           "mimetypes = /etc/pygopherd/mime.types:/etc/mime.types\n"
           "encoding = list(mimetypes.encodings_map.items())\n"
           "\n[logger]\nlogmethod = none\n"
           "\n[GopherEntry]\n"
           "defaultmimetype = text/plain\n"
           "mapping = [['text/html', 'h'], ['text/.+', '0'], ['audio/.+', 's'],\n"
           "    ['image/gif', 'g'], ['image/.+', 'I'], ['application/gopher-menu', '1'],\n"
           "    ['application/gopher\\\\+-menu', '1'], ['application/.+', '9'], ['.*', '0']]\n"
           "eaexts = {'.abstract' : 'ABSTRACT'}\n"
           "\n[handlers.HandlerMultiplexer]\n"
           "handlers = [gophermap.BuckGophermapHandler, UMN.UMNDirHandler,\n"
           "    scriptexec.ExecHandler, file.FileHandler]\n"
           "\n[handlers.dir.DirHandler]\n"
           "ignorepatt = /gophermap$|\\.abstract$|/\\.cache\n"
           "cachetime = 0\n"
           "cachefile = .cache.pygopherd.dir\n"
           "\n[handlers.UMN.UMNDirHandler]\nextstrip = nonencoded\n"
           "\n[protocols.ProtocolMultiplexer]\n"
           "protocols = [gopherp.GopherPlusProtocol, rfc1436.GopherProtocol]\n"
           "\n[protocols.gopherp.GopherPlusProtocol]\n"
           "admin = Burrow Keeper <keeper@127.0.0.1>\n";
}

PygopherdServer::PygopherdServer(const fs::path& root, std::uint16_t advertisedPort) {
    const std::string program = FindProgram("pygopherd");
    if (program.empty()) {
        error_ = "pygopherd is not installed";
        return;
    }
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base && base[0] ? base : "/tmp") + "/tunnelix-pygopherd-XXXXXX";
    // mkdtemp overwrites the X's in place, so pattern holds the real path afterwards. configDir_
    // is set only once this succeeds, and while it is empty the destructor removes nothing.
    if (!mkdtemp(pattern.data())) {
        error_ = "no directory for the configuration";
        return;
    }
    configDir_ = pattern;
    port_ = FreeLoopbackPort();
    const fs::path config = configDir_ / "pygopherd.conf";
    std::ofstream(config) << PygopherdConfiguration(root, port_, advertisedPort);
    const std::string log = (configDir_ / "pygopherd.log").string();

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order added: stdout is opened on the log first, then stderr is made a
    // copy of it.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group, so that the children it forks per connection go with it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id is its own pid, which is what
    // lets the destructor signal -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> args = {program, config.string()};
    // These pointers lead into the strings of args, so args must stay alive and unchanged until
    // the spawn; the closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned =
        ::posix_spawn(&pid_, program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself. After a failure pid_ has no dependable value,
    // so -1 keeps the destructor from signalling anything.
    if (spawned != 0) {
        pid_ = -1;
        error_ = "pygopherd could not be started";
        return;
    }
    // On a timeout the log is added to the error, as the child's output goes nowhere else. pid_
    // stays set, so the destructor still stops the process.
    if (!WaitUntilAccepting(port_, std::chrono::seconds(20)))
        error_ = "pygopherd did not start listening: " + ReadAll(log);
}

// The order matters: signal the whole group, reap the leader so no zombie is left, and only then
// delete the directory holding its configuration and log.
PygopherdServer::~PygopherdServer() {
    if (pid_ > 0) {
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // Passing an error code keeps a failed removal from throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    if (!configDir_.empty())
        fs::remove_all(configDir_, ignored);
}

}  // namespace servers
