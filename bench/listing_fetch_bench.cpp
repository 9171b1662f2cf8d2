// Fetch and parse of a 100,000-item menu from a loopback server by the whole
// program (in this process: the real main window, status bar and busy
// cursor, headless): a double click on a directory entry until the new list
// is painted. Beside it, in the same run, the floor of the same transfer (a
// bare loop of 64 KiB POSIX receives), curl downloading the menu, and the
// listing parser alone over the menu in memory. Left out: starting the
// program and name resolution (the address is 127.0.0.1). Also prints the
// heap bytes one listing holds per item beside the menu's wire size.
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/posix_receive_loop.h"
#include "bench/program_run.h"
#include "engine/engine_state.h"
#include "engine/transaction.h"
#include "gopher/listing_parser.h"
#include "platform/sockets/winsock.h"
#include "platform/user/user.h"
#include "shell/engine_ui.h"
#include "shell/shell_state.h"
#include "tests/support/scripted_server.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using win::automation::Driver;
constexpr int kItems = 100000;
constexpr int kRuns = 7;
constexpr int kWaitMs = 60'000;

// Every entry names the server's own port, so the program's double click
// on the first (a directory) fetches the same menu again.
std::string MakeMenu(std::uint16_t port) {
    std::string menu;
    for (int i = 0; i < kItems; ++i) {
        const std::string n = std::to_string(i);
        const char type = i % 10 == 0 ? '1' : '0';
        menu += type;
        menu += "Document number " + n + " of the archive\t/archive/" + n + ".txt\t127.0.0.1\t" +
                std::to_string(port);
        if (i % 3 == 0)
            menu += "\t+";
        menu += "\r\n";
    }
    return menu + ".\r\n";
}

double Ms(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double MedianMs(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(Ms(Clock::now() - start));
    }
    return Median(times);
}

// The menu as the parser sees it from a socket, block by block, from memory.
class MemorySource final : public ReplySource {
  public:
    explicit MemorySource(const std::string& bytes) : bytes_(bytes) {}
    int receive(char* block, int capacity) override {
        const std::size_t n = std::min(bytes_.size() - at_, static_cast<std::size_t>(capacity));
        std::memcpy(block, bytes_.data() + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }

  private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

double ParserMs(const std::string& menu, int* count) {
    return MedianMs([&] {
        MemorySource source(menu);
        ReplyReader reader(source);
        Listing listing = ParseListing(reader);
        *count = listing.count;
        ReleaseItemList(listing.items);
    });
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

// The program opens the menu's first entry, a directory, kRuns times: from
// the double click until the new list is painted and the program is idle.
std::vector<double> ProgramFetchMs(std::uint16_t port, int* shownCount) {
    std::vector<double> times;
    RunProgram("-NArchive -H127.0.0.1 -P" + std::to_string(port), [&](Driver& d) {
        const auto pageShown = [](const DirectoryPage* before) {
            return [before] {
                return !Shell.Busy && Engine.CurrentItems && Engine.CurrentPage != before;
            };
        };
        if (!d.waitUntil(pageShown(nullptr), kWaitMs)) {
            d.requestClose();
            return;
        }
        for (int run = 0; run < kRuns; ++run) {
            const DirectoryPage* before = *d.query([] { return Engine.CurrentPage; });
            const win::POINT row = *d.query([] { return ListRowPoint(0); });
            // Out of the measure: the driver keeps two double clicks apart.
            d.sleep(static_cast<int>(*d.query([] { return win::GetDoubleClickTime(); })) + 10);
            const auto start = Clock::now();
            d.doubleClick(row.x, row.y);
            if (!d.waitUntil(pageShown(before), kWaitMs)) {
                std::fprintf(stderr, "listing_fetch_bench: the program did not open the entry\n");
                break;
            }
            times.push_back(Ms(Clock::now() - start));
        }
        *shownCount = d.query([] { return Engine.CurrentPage->itemCount; }).value_or(0);
        d.requestClose();
    });
    return times;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Heap bytes that one listing holds while it is current.
double ListingBytesPerItem(std::uint16_t port) {
    win::WSADATA data;
    win::WSAStartup(0x0101, &data);
    GopherItem home;
    home.type = '1';
    home.port = static_cast<std::int16_t>(port);
    home.setStrings("Archive", "", "127.0.0.1");
    // The layer composes its screen (desktop-sized) on the first message
    // peek after the program's run, which the fetch's blocking hook would
    // otherwise do inside the measure.
    win::MSG message;
    win::PeekMessage(&message, nullptr, 0, 0, win::PM_NOREMOVE);
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    SetEngineUi(&ShellEngineUi());
    DirectoryPage* page = GopherTransaction(nullptr, &home, TransactionMode::Open, SaveMode::View,
                                            ReuseMode::NewPage);
    const std::size_t after = HeapInUse();
    const int count = page ? page->itemCount : 0;
    ReleaseItemList(Engine.CurrentItems);
    Engine.CurrentItems = nullptr;
    delete page;
    win::WSACleanup();
    return static_cast<double>(after - before) / std::max(count, 1);
}

}  // namespace

int main() {
    testsupport::ScriptedServer server(testsupport::Script().readRequest());
    const std::string menu = MakeMenu(server.port());
    server.setScript(testsupport::Script().readRequest().send(menu));

    std::size_t floorBytes = 0;
    const double floorMs = MedianMs([&] { floorBytes = PosixReceiveLoop(server.port()); });
    int shownCount = 0;
    const double programMs = Median(ProgramFetchMs(server.port(), &shownCount));
    bool curlOk = true;
    const double curlMs = MedianMs([&] { curlOk = RunCurl(server.port()) && curlOk; });
    int parsedCount = 0;
    const double parserMs = ParserMs(menu, &parsedCount);
    const double perItem = ListingBytesPerItem(server.port());

    const double megabytes = static_cast<double>(menu.size()) / 1e6;
    std::printf("menu: %d items, %zu bytes on the wire (%.1f bytes per line); medians of %d runs\n",
                kItems, menu.size(), static_cast<double>(menu.size()) / kItems, kRuns);
    std::printf("floor, bare %zu KiB POSIX recv loop:        %8.2f ms  (%zu bytes)\n",
                kFloorReceiveBytes / 1024, floorMs, floorBytes);
    std::printf("program, double click to painted list:    %8.2f ms  %.2fx the floor (%d items)\n",
                programMs, programMs / floorMs, shownCount);
    std::printf("curl download of the same menu:           %8.2f ms%s\n", curlMs,
                curlOk ? "" : "  (curl failed)");
    std::printf("listing parser alone, from memory:        %8.2f ms  %.0f MB/s (%d items)\n",
                parserMs, megabytes / (parserMs / 1000.0), parsedCount);
    std::printf("listing memory: %.1f heap bytes per item (wire %.1f)\n", perItem,
                static_cast<double>(menu.size()) / kItems);
    return 0;
}
