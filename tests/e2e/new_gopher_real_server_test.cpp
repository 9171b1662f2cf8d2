// New Gopher on a real server: the program started without connecting, the
// dialog filled in as a user would, and gophernicus's top menu on display.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/new_gopher_dialog.h"
#include "engine/engine_state.h"
#include "platform/automation/window_query.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/integration/servers/real_server.h"
#include "tests/integration/servers/served_tree.h"

namespace e2e {
namespace {

using servers::ServerKind;
using win::automation::FindControl;
using win::automation::FindVisibleDialogById;

// Upper limit for the waits on the dialog and on the server's menu.
constexpr int kWaitMs = 20'000;

// Walks the engine's linked list from its head and copies the texts into strings, so the result
// does not depend on the items afterwards. An empty list gives an empty vector.
std::vector<std::string> Displays() {
    std::vector<std::string> displays;
    for (const GopherItem* item = Engine.CurrentItems; item; item = item->next)
        displays.emplace_back(item->display().view());
    return displays;
}

bool Lists(const std::vector<std::string>& displays, const std::string& display) {
    return std::find(displays.begin(), displays.end(), display) != displays.end();
}

class NewGopherRealServerTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The tree has to be complete before the server starts, because its root is what the
        // server is given to serve.
        ASSERT_TRUE(tree_.ready());
        server_ = servers::StartServer(ServerKind::Gophernicus, tree_.root());
        ASSERT_TRUE(server_->running()) << server_->error();
    }

    // Members are destroyed in reverse order, so the server goes before the tree it serves. Keep
    // the tree declared first.
    servers::ServedTree tree_;
    std::unique_ptr<servers::RealServer> server_;
};

TEST_F(NewGopherRealServerTest, ConnectShowsTheServersTopMenu) {
    runProgram("", [&](Driver& d) {
        Press(d, "Ctrl+N");
        win::HWND dialog = nullptr;
        // The condition stores the handle it finds, and the description check below uses that same
        // dialog.
        ASSERT_TRUE(d.waitUntil(
            [&] { return (dialog = FindVisibleDialogById(kNewGopherDialog)) != nullptr; },
            kWaitMs));
        // Tab order: address, port, Connect, Cancel, description.
        d.type("127.0.0.1");
        Press(d, "Tab");
        d.type(std::to_string(server_->port()));
        for (int tab = 0; tab < 3; ++tab)
            Press(d, "Tab");
        d.type("Loopback burrow");
        // Proves that the three tabs ended in the description field; a changed tab order would
        // fail here and not at the later wait for the caption.
        EXPECT_EQ(d.query([&] {
            return win::automation::WindowText(FindControl(dialog, kNewGopherDescriptionField));
        }),
                  "Loopback burrow");
        Press(d, "Enter");
        // The typed description becomes the caption, so the entries are read after the new page
        // has taken over.
        ASSERT_TRUE(WaitForCaption(d, "Loopback burrow", kWaitMs));
        const std::vector<std::string> displays = *d.query(Displays);
        EXPECT_TRUE(Lists(displays, "Documents")) << displays.size() << " entries";
        EXPECT_TRUE(Lists(displays, "Big menu"));
        EXPECT_EQ(d.query([] { return Shell.PageShown; }), 1);
        Press(d, "Down");
        // SelectedDisplay gives an empty string when nothing is selected, so any text means that
        // Down picked an entry.
        EXPECT_FALSE(d.query(SelectedDisplay)->empty()) << "its entries can be selected";
    });
}

}  // namespace
}  // namespace e2e
