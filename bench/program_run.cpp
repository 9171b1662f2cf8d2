/*
 * Runs the program's WinMain inside the calling process against a chosen host, with a script
 * driving it from beside. RunProgram supplies a headless host and hands over to RunProgramOn,
 * which points the settings at a fresh temporary directory, installs the host as backend, starts
 * the script, runs WinMain to its end, then clears the backend and removes the directory.
 */
#include "bench/program_run.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/base/host.h"
#include "platform/presenter/headless_host.h"
#include "platform/presenter/window_host_module.h"
#include "platform/user/user.h"

int WinMain(win::HINSTANCE instance, win::HINSTANCE previousInstance, win::LPSTR commandLine,
            int showCommand);

int RunProgram(const std::string& commandLine, win::automation::Driver::ScriptBody script) {
    win::presenter::HeadlessHost host;
    return RunProgramOn(host, commandLine, std::move(script));
}

int RunProgramOn(win::presenter::PacedHost& host, const std::string& commandLine,
                 win::automation::Driver::ScriptBody script) {
    std::string home = std::filesystem::temp_directory_path().string() + "/tunnelix-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so home holds the real path from here on.
    if (!mkdtemp(home.data()))
        return -1;
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DOWNLOAD_DIR", (home + "/downloads").c_str(), 1);
    setenv("TUNNELIX_OPEN_COMMAND", "true", 1);
    win::host::SetBackend(&host);
    int result = 0;
    {
        // The inner scope ends the driver while the host is still the backend.
        win::automation::Driver driver(host);
        driver.start(std::move(script));
        // Only the address matters: a non-null handle that stays the same over several runs.
        static char instance;
        std::string text = commandLine;
        result = WinMain(reinterpret_cast<win::HINSTANCE>(&instance), nullptr, text.data(),
                         win::SW_SHOWNORMAL);
        driver.finish();
    }
    win::host::SetBackend(nullptr);
    std::filesystem::remove_all(home);
    return result;
}

std::unique_ptr<win::presenter::PacedHost> OpenBenchWindow(std::string* error) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        *error = "DISPLAY is not set";
        return nullptr;
    }
    return win::presenter::OpenWindowHostModule("Tunnelix", error);
}
