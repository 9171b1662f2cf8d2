/*
 * Points the two open commands at a shell script for as long as the object lives, and turns the
 * files that script leaves behind into a list of launches. The constructor has to run before the
 * program starts anything; the destructor removes both variables. Readers poll the directory, as
 * the script runs in a process of its own.
 */
#include "tests/e2e/launch_recorder.h"

#include <stdlib.h>

#include <algorithm>

#include "tests/platform/kernel/scratch_directory.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 10'000;

// The shell's process id names the record. Writing to a .tmp name and renaming it keeps a
// half-written record out of launchesSoFar.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/launches/$$\"\n"
    "printf '%s\\n' \"$@\" > \"$out.tmp\"\n"
    "mv \"$out.tmp\" \"$out\"\n";

}  // namespace

LaunchRecorder::LaunchRecorder(const fs::path& directory)
    : script_(directory / "record"), launches_(directory / "launches") {
    ScratchDirectory::Write(script_.string(), kRecorder);
    fs::permissions(script_, fs::perms::owner_all);
    fs::create_directories(launches_);
    setenv("TUNNELIX_OPEN_COMMAND", script_.c_str(), 1);
    setenv("TUNNELIX_TERMINAL_COMMAND", script_.c_str(), 1);
}

LaunchRecorder::~LaunchRecorder() {
    unsetenv("TUNNELIX_OPEN_COMMAND");
    unsetenv("TUNNELIX_TERMINAL_COMMAND");
}

std::vector<std::string> LaunchRecorder::launchesSoFar() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(launches_)) {
        if (entry.path().extension() != ".tmp")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);
    });
    std::vector<std::string> texts;
    for (const fs::path& file : files)
        texts.push_back(ScratchDirectory::Read(file.string()));
    return texts;
}

// count starts at 1: the second launch is texts[1].
std::string LaunchRecorder::waitForLaunch(win::automation::Driver& d, std::size_t count) const {
    for (int waited = 0; launchesSoFar().size() < count && waited < kWaitMs; waited += 50)
        d.sleep(50);
    const std::vector<std::string> texts = launchesSoFar();
    return texts.size() >= count ? texts[count - 1] : std::string();
}

}  // namespace e2e
