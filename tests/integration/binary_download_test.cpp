// A large binary document through the whole engine from a real Gopher
// server: the file on disk is byte-for-byte what the server sent.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/temporary_files.h"
#include "engine/transaction.h"
#include "resources/resource_ids.h"
#include "shell/engine_ui.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/engine/engine_windows.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/support/program_state.h"
#include "views/view_state.h"

namespace {

namespace fs = std::filesystem;

// 100 MiB, a whole number of the 1 MiB chunks written below, so the loop stops at exactly this
// size after 100 rounds.
constexpr std::size_t kDocumentBytes = 100u * 1024u * 1024u;

// Every byte value, CR LF pairs and lines of a single '.', so that nothing
// on the way may treat the document as text.
void WriteDocument(const fs::path& path) {
    std::vector<char> chunk(1 << 20);
    std::ofstream out(path, std::ios::binary);
    // The fixed seed gives the same document on each run. The product wraps at 32 bits, and the
    // top byte is taken because the low bits of such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (std::size_t written = 0; written < kDocumentBytes; written += chunk.size()) {
        for (char& c : chunk) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        std::copy_n("\r\n.\r\n", 5, chunk.begin() + static_cast<long>(written % 4096));
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    // Set explicitly, so that the umask does not decide who can read the file.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

// Compares in steps of 1 MiB, so neither file is held in memory whole. For the 100 MiB document
// the 101st read returns no bytes and sets end of file on both streams. A file that cannot be
// opened skips the loop without reaching end of file, so the result is false.
bool SameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream left(a, std::ios::binary);
    std::ifstream right(b, std::ios::binary);
    std::vector<char> x(1 << 20);
    std::vector<char> y(1 << 20);
    while (left && right) {
        left.read(x.data(), static_cast<std::streamsize>(x.size()));
        right.read(y.data(), static_cast<std::streamsize>(y.size()));
        if (left.gcount() != right.gcount() ||
            !std::equal(x.begin(), x.begin() + left.gcount(), y.begin()))
            return false;
    }
    return left.eof() && right.eof();
}

TEST(BinaryDownload, HundredMegabytesArriveByteForByte) {
    char pattern[] = "/tmp/gopher-download-XXXXXX";
    // mkdtemp writes the unique name into the array itself, so a string literal would not do.
    ASSERT_NE(mkdtemp(pattern), nullptr);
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
        // The skip leaves the test at once, so the directory has to be removed first.
        fs::remove_all(root);
        GTEST_SKIP() << server.error();
    }

    ResetProgramState();
    Settings.Directory = (root / "dl").string();
    // With no association for type 9, the hint .bin completes the name big and no dialog is
    // needed.
    Settings.Associations = NewAssociationHead();
    EngineWindows windows;
    windows.create();
    SetEngineUi(&ShellEngineUi());
    Shell.MainWindow = windows.main;
    Shell.StatusBarWindow = windows.statusBar;
    ASSERT_EQ(StartSockets(), 0);

    GopherItem* item = NewGopherItem(0, "big.bin", "/big.bin", "127.0.0.1");
    item->type = '9';
    // Ports above 32767 turn negative in this field: 40000 is stored as -25536.
    item->port = static_cast<std::int16_t>(server.port());
    GopherTransaction(nullptr, item, TransactionMode::Open, SaveMode::View, ReuseMode::NewPage);
    ReleaseItemList(item);
    StopSockets();

    const fs::path received = root / "dl" / "big.bin";
    ASSERT_TRUE(fs::exists(received));
    EXPECT_EQ(fs::file_size(received), kDocumentBytes);
    EXPECT_TRUE(SameBytes(received, root / "served" / "big.bin"));
    ASSERT_FALSE(windows.statuses.empty());
    EXPECT_EQ(windows.statuses[windows.statuses.size() - 1],
              (StatusNote{kStatusReceiveComplete, static_cast<long>(kDocumentBytes)}));

    // A document fetched for viewing counts as temporary, so this call removes it from the
    // download directory.
    DeleteTemporaryFiles();
    EXPECT_FALSE(fs::exists(received));
    ReleaseAssociationList(Settings.Associations);
    // The list is gone, so the global must not keep pointing at it.
    Settings.Associations = nullptr;
    windows.destroy();
    fs::remove_all(root);
}

}  // namespace
