/*
 * Starts a command line as a child in its own session and leaves a thread behind to collect its
 * exit status. SpawnDetached prepares the spawn settings, builds the argument array and spawns; if
 * that fails, the errno value is mapped to a ShellExecute code. The settings have to stay alive
 * until the spawn call returns.
 */
#include "platform/shellexec/spawn_detached.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "platform/shellexec/shellapi.h"

extern char** environ;

namespace win::shellexec {

namespace {

UINT FailureOf(int error) {
    switch (error) {
        case ENOENT:
            return SE_ERR_FNF;
        case ENOTDIR:
            return SE_ERR_PNF;
        case EACCES:
        case EPERM:
        case EISDIR:
            return SE_ERR_ACCESSDENIED;
        case ENOEXEC:
            return SE_ERR_BADFORMAT;
        // Shortages such as EAGAIN and ENOMEM end up here.
        default:
            return SE_ERR_OOM;
    }
}

// One waiting thread per started program, so the child is reaped however
// long it runs without a SIGCHLD handler that would take other children's
// statuses from the rest of the program.
void ReapWhenItEnds(pid_t child) {
    std::thread([child] {
        int status = 0;
        // Waits for this one child only; a wait interrupted by a signal is repeated.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

class SpawnSettings {
  public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    // The destructor releases what both members hold, so a copy would release it twice.
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // False when any step fails, and the settings must not be used then. Without the empty mask
    // and the default actions, the child would inherit our blocked and ignored signals through
    // exec. The flags are what make the session, mask and default actions take effect; storing the
    // signal sets alone changes nothing.
    bool prepare(const std::string& directory) {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // Sockets and files opened without close-on-exec stay ours too.
        return posix_spawn_file_actions_addclosefrom_np(&actions_, 3) == 0 &&
               (directory.empty() ||
                posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str()) == 0) &&
               posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
               posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                          POSIX_SPAWN_SETSIGDEF) == 0;
    }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

UINT SpawnDetached(const std::vector<std::string>& argv, const std::string& directory) {
    if (argv.empty())
        return SE_ERR_FNF;
    SpawnSettings settings;
    if (!settings.prepare(directory))
        return SE_ERR_OOM;
    // The pointers refer to argv's own strings, which must stay unchanged until the spawn returns;
    // the null entry marks the end of the array.
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], settings.actions(), settings.attributes(),
                                   pointers.data(), environ);
    if (error != 0)
        return FailureOf(error);
    ReapWhenItEnds(child);
    return SE_STARTED;
}

}  // namespace win::shellexec
