// An index search on both real servers: the burrow's search script answers
// the words with a menu, shown as a page titled by the search; going back
// to it from the top page through Recent asks the same search again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "tests/e2e/program_session.h"
#include "tests/integration/servers/real_server.h"
#include "tests/integration/servers/served_tree.h"
#include "tests/platform/automation/script_steps.h"

namespace e2e {
namespace {

using servers::ServerKind;
using win::automation::testing::WaitForDialogTemplate;

constexpr int kWaitMs = 20'000;
const std::string kSearch = "Search the burrow";

std::vector<std::string> Displays() {
    std::vector<std::string> displays;
    for (const GopherItem* item = Engine.CurrentItems; item; item = item->next)
        displays.emplace_back(item->display().view());
    return displays;
}

bool Lists(const std::vector<std::string>& displays, const std::string& display) {
    return std::find(displays.begin(), displays.end(), display) != displays.end();
}

class SearchRealServerTest : public ProgramTest, public testing::WithParamInterface<ServerKind> {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(tree_.ready());
        server_ = servers::StartServer(GetParam(), tree_.root());
        ASSERT_TRUE(server_->running()) << server_->error();
    }
    // The results have arrived once the banner replaces the transfer texts.
    bool waitForResults(Driver& d, const std::string& words) {
        return d.waitUntil(
            [&] { return MainCaption() == kSearch && Lists(Displays(), "Results for " + words); },
            kWaitMs);
    }

    servers::ServedTree tree_;
    std::unique_ptr<servers::RealServer> server_;
};

TEST_P(SearchRealServerTest, TheResultMenuIsANewPageThatARevisitAsksAgain) {
    runProgram("-NBurrow -H127.0.0.1 -P" + std::to_string(server_->port()), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Burrow", kWaitMs));
        const std::vector<std::string> top = *d.query(Displays);
        const auto row = std::find(top.begin(), top.end(), kSearch) - top.begin();
        ASSERT_LT(row, static_cast<long>(top.size())) << "no search entry";
        const win::POINT point = *d.query([row] { return ListRowPoint(static_cast<int>(row)); });
        d.click(point.x, point.y);
        Press(d, "Enter");
        ASSERT_NE(WaitForDialogTemplate(d, kSearchDialog), nullptr);
        d.type("gopher holes");
        Press(d, "Enter");
        ASSERT_TRUE(waitForResults(d, "gopher holes")) << *d.query(MainCaption);
        EXPECT_TRUE(Lists(*d.query(Displays), "Read me"));
        EXPECT_EQ(d.query(RecentPageEntries),
                  (std::vector<RecentEntry>{{"Burrow", false}, {kSearch, true}}));

        Press(d, "Ctrl+B");
        ASSERT_TRUE(
            d.waitUntil([&] { return MainCaption() == "Burrow" && Displays() == top; }, kWaitMs));

        // Recent: Previous Site, a separator, then a line per page.
        ClickMenuEntry(d, "Alt+R", 4, 3);
        EXPECT_TRUE(waitForResults(d, "gopher holes")) << "the revisit lost the search words";
    });
}

INSTANTIATE_TEST_SUITE_P(BothServers, SearchRealServerTest,
                         testing::Values(ServerKind::Gophernicus, ServerKind::Pygopherd),
                         [](const auto& info) { return servers::ServerName(info.param); });

}  // namespace
}  // namespace e2e
