/*
 * Starts child processes with posix_spawnp and follows them through a pipe. A program's stdout and
 * stderr come back as one string, read until the pipe closes or a deadline passes, after which the
 * child is killed and reaped. An Xvfb instead writes its display number into the pipe and then
 * lives until its object is destroyed. Both classes use pid_ as the mark of a child still to be
 * reaped, so a failed start sets it back to -1.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow from strings, which must stay alive and unchanged until the spawn call
// returns; the closing null ends the array as posix_spawnp expects.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> EnvironmentLines(const Environment& env) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : env) {
        lines.push_back(key + "=" + value);
    }
    return lines;
}

int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A passed deadline gives 0, since a negative timeout would make poll wait forever.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

Environment CurrentEnvironment() {
    Environment env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Only the first '=' splits, so A=b=c gives key A and value b=c.
        const char* equals = std::strchr(*entry, '=');
        if (equals != nullptr) {
            env[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
        }
    }
    return env;
}

RunningChild::RunningChild(const std::vector<std::string>& argv, const Environment& env) {
    int out[2];
    // The pipe's own descriptors close on exec, while the dup2 copies below stay open, so the
    // child holds the pipe just as stdout and stderr.
    if (pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    std::vector<std::string> args = argv;
    std::vector<std::string> lines = EnvironmentLines(env);
    const int spawned = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr,
                                     CStrings(args).data(), CStrings(lines).data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, wait would never read end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        pid_ = -1;
        return;
    }
    output_ = out[0];
}

RunningChild::~RunningChild() {
    // Zero time lets wait take what is already in the pipe and then kill a child that still holds
    // it open.
    if (pid_ > 0) {
        wait(std::chrono::milliseconds(0));
    }
}

ChildResult RunningChild::wait(std::chrono::milliseconds timeout) {
    ChildResult result;
    if (pid_ <= 0) {
        return result;
    }
    result.started = true;
    const auto deadline = Clock::now() + timeout;
    char buffer[4096];
    while (true) {
        pollfd fd{output_, POLLIN, 0};
        const int ready = poll(&fd, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            result.timedOut = true;
            kill(pid_, SIGKILL);
            break;
        }
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(output_);
    int status = 0;
    waitpid(pid_, &status, 0);
    // A second wait, or the destructor, now finds nothing to reap; the second result has started
    // false.
    pid_ = -1;
    result.exitCode = ExitCodeOf(status);
    return result;
}

ChildResult RunChild(const std::vector<std::string>& argv, const Environment& env,
                     std::chrono::milliseconds timeout) {
    RunningChild child(argv, env);
    return child.wait(timeout);
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0) {
        problem_ = "pipe failed";
        return;
    }
    // Only the read end closes on exec: Xvfb must inherit ready[1], whose number it gets after
    // -displayfd.
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> args = {
        "Xvfb",      "-displayfd", std::to_string(ready[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&pid_, "Xvfb", &actions, nullptr, CStrings(args).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If Xvfb exits early, read then returns 0 and the loop ends before the 20 seconds are up.
    close(ready[1]);
    if (spawned != 0) {
        problem_ = std::string("cannot start Xvfb: ") + std::strerror(spawned);
        close(ready[0]);
        pid_ = -1;
        return;
    }
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    char c = 0;
    while (true) {
        pollfd fd{ready[0], POLLIN, 0};
        if (poll(&fd, 1, RemainingMs(deadline)) <= 0 || read(ready[0], &c, 1) != 1) {
            break;
        }
        if (c == '\n') {
            // The characters 9 and 9 and a newline make the name :99.
            name_ = ":" + number;
            break;
        }
        number.push_back(c);
    }
    close(ready[0]);
    // pid_ stays set here, so the destructor still stops an Xvfb that reported nothing.
    if (name_.empty()) {
        problem_ = "Xvfb did not report a display";
    }
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

}  // namespace e2e
