// Download of a 100 MB binary document from a real Gopher server on
// loopback (gophernicus behind socat) through the whole engine, with the
// program's status bar receiving a byte count for every 500-byte block,
// beside curl fetching the same document to a file in the same run. Prints
// the median throughput of each and their ratio.
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/private_messages.h"
#include "engine/temporary_files.h"
#include "engine/transaction.h"
#include "platform/user/user.h"
#include "resources/tunnelix_resources.h"
#include "shell/engine_ui.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/integration/gopher_server_process.h"
#include "views/views.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kDocumentBytes = 100u * 1024u * 1024u;
constexpr int kRuns = 5;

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
    return values[values.size() / 2];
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

// The busy cursor's frames are the shell's; a main window that takes them is enough here.
win::LRESULT MainProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (message == win::WM_SETCURSOR && win::LOWORD(lParam) == kBusyCursorMarker)
        return 1;
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

void CreateWindows() {
    RegisterTunnelixResources();
    win::WNDCLASS main{};
    main.lpfnWndProc = MainProc;
    main.lpszClassName = "DownloadBenchMain";
    win::RegisterClass(&main);
    win::WNDCLASS bar = StatusBarClass(nullptr);
    win::RegisterClass(&bar);
    SetEngineUi(&ShellEngineUi());
    Shell.MainWindow = win::CreateWindow("DownloadBenchMain", "Tunnelix", win::WS_OVERLAPPEDWINDOW,
                                         0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    Shell.StatusBarWindow =
        win::CreateWindow(kStatusBarClassName, "", win::WS_CHILD | win::WS_VISIBLE, 0, 438, 640, 42,
                          Shell.MainWindow, nullptr, nullptr, nullptr);
    win::ShowWindow(Shell.MainWindow, win::SW_SHOWNORMAL);
    win::UpdateWindow(Shell.MainWindow);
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
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    WriteDocument(root / "served" / "big.bin");
    GopherServerProcess server((root / "served").string());
    if (!server.running()) {
        std::printf("no server: %s\n", server.error().c_str());
        fs::remove_all(root);
        return 1;
    }

    CreateWindows();
    Settings.Directory = (root / "dl").string();
    Settings.Associations = NewAssociationHead();
    StartSockets();

    std::vector<double> engineTimes;
    std::vector<double> curlTimes;
    bool whole = true;
    for (int run = 0; run < kRuns; ++run) {
        engineTimes.push_back(Seconds([&] {
            GopherItem* item = NewGopherItem(0, "big.bin", "/big.bin", "127.0.0.1");
            item->type = '9';
            item->port = static_cast<std::int16_t>(server.port());
            GopherTransaction(nullptr, item, TransactionMode::Open, SaveMode::View,
                              ReuseMode::NewPage);
            ReleaseItemList(item);
        }));
        whole = whole && fs::file_size(root / "dl" / "big.bin") == kDocumentBytes;
        DeleteTemporaryFiles();

        const fs::path curlOut = root / "curl.bin";
        curlTimes.push_back(Seconds([&] { whole = RunCurl(server.port(), curlOut) && whole; }));
        whole = whole && fs::file_size(curlOut) == kDocumentBytes;
        fs::remove(curlOut);
    }
    StopSockets();

    const double megabytes = static_cast<double>(kDocumentBytes) / (1024.0 * 1024.0);
    const double engine = megabytes / Median(engineTimes);
    const double curl = megabytes / Median(curlTimes);
    std::printf("100 MB binary document, median of %d runs%s\n", kRuns,
                whole ? "" : "  (a download was incomplete)");
    std::printf("engine (500-byte receives, status per block): %8.1f MB/s\n", engine);
    std::printf("curl to a file:                                %8.1f MB/s\n", curl);
    std::printf("engine / curl:                                 %8.2f\n", engine / curl);

    ReleaseAssociationList(Settings.Associations);
    win::DestroyWindow(Shell.MainWindow);
    fs::remove_all(root);
    return whole ? 0 : 1;
}
