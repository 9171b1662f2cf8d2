// Fetch and parse of a 100,000-item menu from a loopback server, against
// the floor of the same transfer: a bare loop of 500-byte receives (straight
// POSIX, and through the sockets layer), and a plain curl download. Prints
// items per second and heap bytes per item beside the menu's wire size.
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/posix_receive_loop.h"
#include "engine/engine_state.h"
#include "engine/transaction.h"
#include "platform/sockets/winsock.h"
#include "shell/engine_ui.h"
#include "tests/support/scripted_server.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kItems = 100000;
constexpr int kRuns = 7;

std::string MakeMenu() {
    std::string menu;
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        const char type = i % 10 == 0 ? '1' : '0';
        menu += type;
        menu += "Document number " + n + " of the archive\t/archive/" + n + ".txt\t127.0.0.1\t70";
        if (i % 3 == 0)
            menu += "\t+";
        menu += "\r\n";
    }
    return menu + ".\r\n";
}

double MedianMs(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::size_t LayerReceiveLoop(std::uint16_t port) {
    win::SOCKET s = win::socket(win::AF_INET, win::SOCK_STREAM, win::IPPROTO_TCP);
    win::sockaddr_in address{};
    address.sin_family = win::AF_INET;
    address.sin_port = win::htons(port);
    address.sin_addr.s_addr = win::inet_addr("127.0.0.1");
    win::connect(s, reinterpret_cast<win::sockaddr*>(&address), sizeof address);
    win::send(s, "\r\n", 2, 0);
    char block[500];
    std::size_t total = 0;
    for (int n; (n = win::recv(s, block, sizeof block, 0)) > 0;)
        total += n;
    win::closesocket(s);
    return total;
}

bool RunCurl(std::uint16_t port) {
    std::string url = "gopher://127.0.0.1:" + std::to_string(port) + "/1";
    std::vector<std::string> args = {"curl", "-s", "-o", "/dev/null", url};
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

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

}  // namespace

int main() {
    const std::string menu = MakeMenu();
    testsupport::ScriptedServer server(testsupport::Script().readRequest().send(menu));
    win::WSADATA data;
    win::WSAStartup(0x0101, &data);
    SetEngineUi(&ShellEngineUi());

    GopherItem home;
    home.type = '1';
    home.port = static_cast<std::int16_t>(server.port());
    home.setStrings("Archive", "", "127.0.0.1");

    std::size_t posixBytes = 0, layerBytes = 0;
    const double posixMs = MedianMs([&] { posixBytes = PosixReceiveLoop(server.port()); });
    const double layerMs = MedianMs([&] { layerBytes = LayerReceiveLoop(server.port()); });
    // Each run starts with nothing current, so no release of an older
    // listing is timed.
    std::vector<double> fetchTimes;
    for (int i = 0; i < kRuns; ++i) {
        GopherItem copy = home;
        const auto start = Clock::now();
        DirectoryPage* fetched = GopherTransaction(nullptr, &copy, TransactionMode::Open,
                                                   SaveMode::View, ReuseMode::NewPage);
        fetchTimes.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        delete fetched;
        ReleaseItemList(Engine.CurrentItems);
        Engine.CurrentItems = nullptr;
    }
    std::sort(fetchTimes.begin(), fetchTimes.end());
    const double fetchMs = fetchTimes[fetchTimes.size() / 2];
    bool curlOk = true;
    const double curlMs = MedianMs([&] { curlOk = RunCurl(server.port()) && curlOk; });

    // Memory: what one listing holds while it is current.
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    GopherItem copy = home;
    DirectoryPage* page = GopherTransaction(nullptr, &copy, TransactionMode::Open, SaveMode::View,
                                            ReuseMode::NewPage);
    const std::size_t after = HeapInUse();
    const int count = page ? page->itemCount : 0;

    std::printf("menu: %d items, %zu bytes on the wire (%.1f bytes per line)\n", kItems,
                menu.size(), static_cast<double>(menu.size()) / kItems);
    std::printf("bare 500-byte recv loop (POSIX):        %8.2f ms  (%zu bytes)\n", posixMs,
                posixBytes);
    std::printf("bare 500-byte recv loop (sockets layer): %8.2f ms  (%zu bytes)\n", layerMs,
                layerBytes);
    std::printf(
        "fetch and parse (GopherTransaction):    %8.2f ms  %.0f items/s, %.2fx the POSIX loop\n",
        fetchMs, kItems / (fetchMs / 1000.0), fetchMs / posixMs);
    std::printf("curl download of the same menu:         %8.2f ms%s\n", curlMs,
                curlOk ? "" : "  (curl failed)");
    std::printf("listing memory: %d items, %.1f heap bytes per item (wire %.1f)\n", count,
                static_cast<double>(after - before) / std::max(count, 1),
                static_cast<double>(menu.size()) / kItems);

    ReleaseItemList(Engine.CurrentItems);
    Engine.CurrentItems = nullptr;
    delete page;
    win::WSACleanup();
    return 0;
}
