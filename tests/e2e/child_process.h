// Starting the program (and Xvfb) from a test: explicit argv and
// environment, output captured, a deadline instead of a hang.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace e2e {

using Environment = std::map<std::string, std::string>;

// This process's environment, to start from.
Environment CurrentEnvironment();

struct ChildResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;   // -1 when it died of a signal
    std::string output;  // stdout and stderr together
};

// Runs argv to the end or until timeout (then kills it).
ChildResult RunChild(const std::vector<std::string>& argv, const Environment& env,
                     std::chrono::milliseconds timeout);

// The same, in the background: the test can look at what the program shows
// while it runs, then collect the result.
class RunningChild {
  public:
    RunningChild(const std::vector<std::string>& argv, const Environment& env);
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    ~RunningChild();

    bool started() const { return pid_ > 0; }
    ChildResult wait(std::chrono::milliseconds timeout);

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// A virtual X server on a display number it picks itself (-displayfd), so
// parallel tests never collide. Stopped when destroyed.
class VirtualDisplay {
  public:
    VirtualDisplay(int width, int height);
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    bool running() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N"
    const std::string& problem() const { return problem_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
    std::string problem_;
};

}  // namespace e2e
