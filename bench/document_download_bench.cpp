// Download of a 100 MB binary document from a real Gopher server on
// loopback (gophernicus behind socat) by the whole program in this process
// (with its real main window, status bar and busy cursor), saved with Save
// As, headless and, when DISPLAY names a display, in an SDL2 window, beside
// curl fetching the same document to a file in the same run. Prints the
// median throughput of each and their ratios. Left out: starting the
// program (opening the window among it), fetching its menu and the Save
// dialog itself.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "engine/engine_state.h"
#include "platform/automation/key_chord.h"
#include "platform/presenter/headless_host.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/integration/gopher_server_process.h"
#include "views/view_state.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kDocumentBytes = 100u * 1024u * 1024u;
constexpr int kRuns = 5;
constexpr int kWaitMs = 120'000;
using win::automation::Driver;

void WriteDocument(const fs::path& path) {
    std::vector<char> chunk(1 << 20);
    std::uint32_t state = 7;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < kDocumentBytes; written += chunk.size()) {
        for (char& c : chunk) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

double Seconds(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

bool RunCurl(std::uint16_t port, const fs::path& out) {
    std::string url = "gopher://127.0.0.1:" + std::to_string(port) + "/9/big.bin";
    std::vector<std::string> args = {"curl", "-s", "-o", out.string(), url};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A menu of the one document; the server fills in nothing itself.
void WriteMenu(const fs::path& served, std::uint16_t port) {
    std::ofstream(served / "gophermap", std::ios::binary)
        << "9Big binary\t/big.bin\t127.0.0.1\t" << port << "\r\n";
}

// The program saves the menu's document with Save As kRuns times, each under
// a new name: from the Enter that confirms the Save dialog until "Data
// receive complete" shows and the program is idle.
std::vector<double> ProgramSaveSeconds(win::presenter::PacedHost& host, std::uint16_t port,
                                       const fs::path& directory, bool* whole) {
    std::vector<double> times;
    RunProgramOn(host, "-NBench -H127.0.0.1 -P" + std::to_string(port), [&](Driver& d) {
        if (!d.waitUntil([] { return !Shell.Busy && Engine.CurrentItems != nullptr; }, kWaitMs)) {
            d.requestClose();
            return;
        }
        for (int run = 0; run < kRuns; ++run) {
            const win::POINT row = *d.query([] { return ListRowPoint(0); });
            d.click(row.x, row.y);
            d.key(*win::automation::ParseKeyChord("Ctrl+S"));
            if (!d.waitUntil([] { return win::GetActiveWindow() != Shell.MainWindow; }, kWaitMs))
                break;
            const fs::path saved = directory / ("saved" + std::to_string(run) + ".bin");
            d.type(saved.string());
            const auto start = Clock::now();
            d.key(*win::automation::ParseKeyChord("Enter"));
            if (!d.waitUntil([] { return !Shell.Busy && View.StatusId == kStatusReceiveComplete; },
                             kWaitMs))
                break;
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            *whole = *whole && fs::file_size(saved) == kDocumentBytes;
            fs::remove(saved);
        }
        d.requestClose();
    });
    *whole = *whole && times.size() == static_cast<std::size_t>(kRuns);
    return times;
}

}  // namespace

int main() {
    char pattern[] = "/tmp/download-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path root = pattern;
    fs::create_directories(root / "served");
    fs::create_directories(root / "dl");
    fs::permissions(root / "served", fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    WriteDocument(root / "served" / "big.bin");
    GopherServerProcess server((root / "served").string());
    if (!server.running()) {
        std::printf("no server: %s\n", server.error().c_str());
        fs::remove_all(root);
        return 1;
    }

    WriteMenu(root / "served", server.port());
    bool whole = true;
    win::presenter::HeadlessHost headless;
    const std::vector<double> headlessTimes =
        ProgramSaveSeconds(headless, server.port(), root / "dl", &whole);
    std::string noWindow;
    std::vector<double> windowTimes;
    if (std::unique_ptr<win::presenter::PacedHost> window = OpenBenchWindow(&noWindow))
        windowTimes = ProgramSaveSeconds(*window, server.port(), root / "dl", &whole);
    std::vector<double> curlTimes;
    for (int run = 0; run < kRuns; ++run) {
        const fs::path curlOut = root / "curl.bin";
        curlTimes.push_back(Seconds([&] { whole = RunCurl(server.port(), curlOut) && whole; }));
        whole = whole && fs::file_size(curlOut) == kDocumentBytes;
        fs::remove(curlOut);
    }

    const double megabytes = static_cast<double>(kDocumentBytes) / (1024.0 * 1024.0);
    const double program = megabytes / Median(headlessTimes);
    const double curl = megabytes / Median(curlTimes);
    std::printf("100 MB binary document, median of %d runs%s\n", kRuns,
                whole ? "" : "  (a download was incomplete)");
    std::printf("program headless, Save As (busy cursor, status):  %8.1f MB/s\n", program);
    if (windowTimes.empty()) {
        std::printf("program in an SDL2 window: skipped (%s)\n", noWindow.c_str());
    } else {
        const double window = megabytes / Median(windowTimes);
        std::printf("program in an SDL2 window, Save As:               %8.1f MB/s\n", window);
        std::printf("window / headless:                                %8.2f\n", window / program);
    }
    std::printf("curl to a file:                                    %8.1f MB/s\n", curl);
    std::printf("program headless / curl:                           %8.2f\n", program / curl);

    fs::remove_all(root);
    return whole ? 0 : 1;
}
