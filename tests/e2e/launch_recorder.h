// Stands in for the desktop's opener and terminal: TUNNELIX_OPEN_COMMAND
// and TUNNELIX_TERMINAL_COMMAND name a script that writes the arguments of
// each start into a file of its own, so a test reads what was opened.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/driver.h"

namespace e2e {

class LaunchRecorder {
  public:
    // The script and its records live in directory.
    explicit LaunchRecorder(const std::filesystem::path& directory);
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    const std::filesystem::path& script() const { return script_; }
    // The argument lines of every finished start, oldest first.
    std::vector<std::string> launchesSoFar() const;
    // The arguments of start number count, once it has happened; empty
    // after the wait.
    std::string waitForLaunch(win::automation::Driver& d, std::size_t count) const;

  private:
    std::filesystem::path script_;
    std::filesystem::path launches_;
};

}  // namespace e2e
