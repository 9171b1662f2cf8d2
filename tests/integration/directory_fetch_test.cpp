// Directory fetches through the whole engine against a real Gopher server.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/transaction.h"
#include "resources/resource_ids.h"
#include "shell/engine_ui.h"
#include "shell/shell_state.h"
#include "tests/engine/engine_windows.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/support/program_state.h"
#include "views/view_state.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the permissions change.
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

// The server serves only what everyone may read.
void MakeWorldReadable(const fs::path& dir) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

// Runs a server process on a small temporary tree and sets up the engine around it. The tree is
// filled before the server starts, and the windows are created only once it runs, so TearDown can
// take windows_.main as the sign that there is engine state to release.
class RealServer : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/gopher-root-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // mkdtemp creates the directory for its owner alone.
        MakeWorldReadable(root_);
        WriteFile(root_ / "hello.txt", "Hello, gopher.\n");
        fs::create_directory(root_ / "docs");
        MakeWorldReadable(root_ / "docs");
        WriteFile(root_ / "docs" / "guide.txt", "A guide.\n");
        WriteFile(root_ / "docs" / "notes.txt", "Some notes.\n");

        server_ = std::make_unique<GopherServerProcess>(root_.string());
        if (!server_->running())
            GTEST_SKIP() << server_->error();

        ResetProgramState();
        windows_.create();
        SetEngineUi(&ShellEngineUi());
        Shell.MainWindow = windows_.main;
        Shell.StatusBarWindow = windows_.statusBar;
        ASSERT_EQ(StartSockets(), 0);
    }

    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when neither sockets nor windows have been set
        // up.
        if (windows_.main) {
            StopSockets();
            ReleaseItemList(Engine.CurrentItems);
            ReleasePageChain(Engine.FirstPage);
            windows_.destroy();
        }
        // The server goes first, as it is still serving from the directory removed next.
        server_.reset();
        fs::remove_all(root_);
    }

    // Opens a menu through the engine with the current page as its parent, then makes the new page
    // the current one, so that successive calls go deeper into the tree.
    DirectoryPage* Fetch(const std::string& selector, const std::string& display) {
        GopherItem* item = NewGopherItem(0);
        item->type = '1';
        item->port = static_cast<std::int16_t>(server_->port());
        item->setStrings(display, selector, "127.0.0.1");
        // Leaves only the messages of this fetch for statusIds to report.
        windows_.statuses.clear();
        DirectoryPage* page = GopherTransaction(Engine.CurrentPage, item, TransactionMode::Open,
                                                SaveMode::View, ReuseMode::NewPage);
        ReleaseItemList(item);
        // Only the first page is remembered here, since TearDown releases the whole chain from it.
        if (!Engine.FirstPage)
            Engine.FirstPage = page;
        Engine.CurrentPage = page;
        return page;
    }

    // The server's display strings carry dates and sizes; selectors are plain.
    const GopherItem* Find(const std::string& selector) const {
        // Searches the items of the latest fetch; the pointer returned goes into that list and
        // does not outlast it.
        for (const GopherItem* item = Engine.CurrentItems; item; item = item->next) {
            if (item->selector() == selector)
                return item;
        }
        return nullptr;
    }

    fs::path root_;
    std::unique_ptr<GopherServerProcess> server_;
    EngineWindows windows_;
};

TEST_F(RealServer, RootMenuListsTheTreeAndLeadsIntoADirectory) {
    DirectoryPage* page = Fetch("", "Root");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(windows_.statusIds(),
              (std::vector<int>{kStatusResolving, kStatusConnecting, kStatusReceiving,
                                kStatusReceiving, kStatusIdleBanner}));

    const GopherItem* hello = Find("/hello.txt");
    const GopherItem* docs = Find("/docs/");
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(hello->type, '0');
    EXPECT_EQ(docs->type, '1');
    // The display goes on after the name, so only its first four characters are compared.
    EXPECT_EQ(docs->display().view().substr(0, 4), "docs");
    EXPECT_EQ(docs->host(), "127.0.0.1");
    EXPECT_EQ(docs->port, static_cast<std::int16_t>(server_->port()));
    int count = 0;
    for (const GopherItem* item = Engine.CurrentItems; item; item = item->next) {
        // Indexes run from 0 without gaps in list order, and count ends as the number of items.
        EXPECT_EQ(item->index, count++);
    }
    EXPECT_EQ(page->itemCount, count);

    // Copied because docs lies in the current list, which the next fetch replaces.
    const std::string docsSelector(docs->selector().view());
    DirectoryPage* inner = Fetch(docsSelector, "docs");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parent, page);
    EXPECT_NE(Find("/docs/guide.txt"), nullptr);
    EXPECT_NE(Find("/docs/notes.txt"), nullptr);
    // The root's entry is no longer found, which shows that the inner directory's items took the
    // place of the root's and were not added to them.
    EXPECT_EQ(Find("/hello.txt"), nullptr);
}

}  // namespace
