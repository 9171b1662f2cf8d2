/*
 * Gives each document test its own temporary directory, settings, windows and sockets, and runs
 * the engine's retrieval among them. SetUp points the open and terminal commands at a shell script
 * that stores its arguments under launches, and Launches reads those files back as the list of
 * starts. OpenWhile runs a retrieval while a driver script answers its dialogs; the Save dialog
 * helpers at the end are meant to be called from such a script. TearDown releases the engine's
 * state before the directory is removed.
 */
#include "tests/engine/document_fixture.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/temporary_files.h"
#include "engine/transaction.h"
#include "platform/automation/window_query.h"
#include "platform/commdlg/commdlg.h"
#include "platform/dialogs/dialogs.h"
#include "platform/sockets/host_lookup_seam.h"
#include "platform/sockets/winsock.h"
#include "platform/user/user.h"
#include "resources/tunnelix_resources.h"
#include "shell/bookmarks.h"
#include "shell/engine_ui.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/support/program_state.h"

namespace fs = std::filesystem;

namespace {

// Every start leaves one file of its arguments, one a line, named so that
// names sort in start order.
const char kRecorder[] =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/launches/$(date +%s%N).$$\"\n"
    "printf '%s\\n' \"$@\" > \"$out.tmp\"\n"
    "mv \"$out.tmp\" \"$out\"\n";

// The layer keeps using the host the last driver handed back, so it lives
// as long as the process.
win::presenter::HeadlessHost& Host() {
    static win::presenter::HeadlessHost host;
    return host;
}

}  // namespace

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string BinaryBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // i * 7 alone would repeat every 256 bytes; i / 251 shifts the pattern, so byte 10 is 70 but
    // byte 266 is 71, and a lost or swapped block shows up in a comparison.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    // Overwrites three bytes at 0, 997, 1994 and so on. The bound keeps all three inside the
    // string, so its length stays at size; sizes up to 3 get none.
    for (std::size_t i = 0; i + 3 < size; i += 997)
        bytes.replace(i, 3, "\r\n.");
    return bytes;
}

void DocumentTest::SetUp() {
    char pattern[] = "/tmp/documents-test-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern has to be a writable array and holds the real
    // name only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "dl");
    fs::create_directories(root_ / "launches");
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    const fs::path recorder = root_ / "record";
    WriteFile(recorder, kRecorder);
    // A newly written file is not executable. The script finds launches beside itself through $0,
    // so both must stay directly under root_.
    fs::permissions(recorder, fs::perms::owner_all);
    setenv("TUNNELIX_OPEN_COMMAND", recorder.c_str(), 1);
    setenv("TUNNELIX_TERMINAL_COMMAND", recorder.c_str(), 1);

    // The Telnet notice is made from the program's template.
    RegisterTunnelixResources();
    ResetProgramState();
    Settings.Directory = Downloads();
    // UseAssociation appends behind this head, so it must exist before a test adds an association.
    Settings.Associations = NewAssociationHead();
    windows_.create();
    SetEngineUi(&ShellEngineUi());
    Shell.MainWindow = windows_.main;
    Shell.StatusBarWindow = windows_.statusBar;
    ASSERT_EQ(StartSockets(), 0);
    win::sockets::SetHostLookupForTesting([](const std::string& name, auto* addresses) {
        if (name != "localhost" && name.front() != '-')
            return win::WSAHOST_NOT_FOUND;
        addresses->push_back(0x0100007F);
        return 0;
    });
}

void DocumentTest::TearDown() {
    win::sockets::SetHostLookupForTesting(nullptr);
    StopSockets();
    // Must come before root_ is removed, since the downloaded files lie under it.
    DeleteTemporaryFiles();
    ReleaseAssociationList(Settings.Associations);
    // Settings is global and outlives the test, so it must not keep a pointer to the released
    // list.
    Settings.Associations = nullptr;
    ReleaseBookmarks();
    windows_.destroy();
    fs::remove_all(root_);
}

void DocumentTest::UseAssociation(const char* extension, char type, const char* command,
                                  int execute) {
    // Walks to the tail, so associations stand in the order the test added them, which is also the
    // order of the Save dialog's filters.
    Association* last = Settings.Associations;
    while (last->next)
        last = last->next;
    last->next = new Association;
    last->next->extension = extension;
    last->next->type = type;
    last->next->application = command;
    last->next->execute = execute;
}

GopherItem DocumentTest::Item(char type, std::string display, std::uint16_t port,
                              std::string selector, std::string host) {
    GopherItem item;
    item.type = type;
    // Ports above 32767 turn negative but keep their bits: 40000 is stored as -25536.
    item.port = static_cast<std::int16_t>(port);
    item.setStrings(display, selector, host);
    return item;
}

void DocumentTest::Open(const GopherItem& item, SaveMode save) {
    // After several calls in one test, the records are those of the last retrieval alone.
    windows_.clearRecords();
    GopherItem* copy = CopyGopherItem(item);
    EXPECT_EQ(GopherTransaction(nullptr, copy, TransactionMode::Open, save, ReuseMode::NewPage),
              nullptr);
    ReleaseItemList(copy);
}

void DocumentTest::OpenWhile(const GopherItem& item, SaveMode save,
                             win::automation::Driver::ScriptBody script) {
    win::automation::Driver driver(Host());
    // The script has to start first, because Open does not return until the dialogs it raises are
    // answered.
    driver.start([script](win::automation::Driver& d) {
        script(d);
        // A failed expectation must not leave a dialog waiting for ever.
        d.run([] {
            for (win::HWND w : win::automation::VisibleTopLevelWindows()) {
                // #32770 is the window class of standard dialogs, so the main window is left
                // alone.
                if (win::automation::ClassName(w) == "#32770")
                    win::EndDialog(w, win::IDCANCEL);
            }
        });
    });
    Open(item, save);
    driver.finish();
}

std::vector<std::vector<std::string>> DocumentTest::Launches() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root_ / "launches")) {
        // The recorder writes under a .tmp name and renames the finished file, so skipping .tmp
        // keeps a half-written start out of the list.
        if (entry.path().extension() != ".tmp")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::vector<std::string>> launches;
    for (const fs::path& file : files) {
        std::istringstream lines(ReadFile(file));
        std::vector<std::string> arguments;
        for (std::string line; std::getline(lines, line);)
            arguments.push_back(line);
        launches.push_back(arguments);
    }
    return launches;
}

// Polls every 20 ms and gives up after 10 seconds with whatever is there, so the result can be
// shorter than n and callers must check its size.
std::vector<std::vector<std::string>> DocumentTest::WaitForLaunches(std::size_t n) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto launches = Launches();
    while (launches.size() < n && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        launches = Launches();
    }
    return launches;
}

bool WaitForSaveDialog(win::automation::Driver& d) {
    return d.waitUntil([] { return win::automation::FindVisibleDialogById(win::FILEOPENORD); },
                       10'000);
}

// Empty also when the query yields no result, so an empty name does not prove that the field was
// empty.
std::string SuggestedName(win::automation::Driver& d) {
    return d
        .query([] {
            win::HWND dialog = win::automation::FindVisibleDialogById(win::FILEOPENORD);
            return win::automation::WindowText(win::GetDlgItem(dialog, win::edt1));
        })
        .value_or("");
}

bool SaveAs(win::automation::Driver& d, const std::string& name) {
    if (!WaitForSaveDialog(d))
        return false;
    d.run([&] {
        win::HWND dialog = win::automation::FindVisibleDialogById(win::FILEOPENORD);
        win::SetDlgItemText(dialog, win::edt1, name.c_str());
    });
    return d.key(*win::automation::ParseKeyChord("Enter"));
}
