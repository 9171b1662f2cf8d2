// gopher:// URLs through the whole program: on the command line and pasted
// into New Gopher, each checked by the request bytes a scripted server saw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/new_gopher_dialog.h"
#include "platform/automation/window_query.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::FindVisibleDialogById;
using win::automation::FindVisibleWindowByCaption;

class GopherUrlTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The reply is one entry and the closing dot line, a complete listing. No test here opens
        // the entry, so its port 70 is never contacted.
        server_.setScript(
            Script().readRequest().send(MenuLine('0', "Found", "/found", 70) + ".\r\n"));
    }
    // path is appended as it stands, so it begins with a slash and already carries its percent
    // escapes.
    std::string url(const std::string& path) const {
        return "gopher://127.0.0.1:" + std::to_string(server_.port()) + path;
    }

    ScriptedServer server_{Script()};
};

struct CommandLineCase {
    const char* name;
    std::string path;
    // Appended straight after the URL, so a value that is not empty has to begin with a blank.
    std::string extraOptions;
    std::string caption;
    std::string request;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

class GopherUrlCommandLineTest : public GopherUrlTest,
                                 public testing::WithParamInterface<CommandLineCase> {};

TEST_P(GopherUrlCommandLineTest, FetchesTheUrlsSelectorTitledByItsHost) {
    const CommandLineCase& c = GetParam();
    runProgram(url(c.path) + c.extraOptions, [&](Driver& d) {
        // An EXPECT rather than an ASSERT: when the caption never comes, the close request below
        // is still sent.
        EXPECT_TRUE(WaitForCaption(d, c.caption)) << *d.query(MainCaption);
        d.requestClose();
    });
    // Comparing the whole list also fails on a second request, not just on a wrong first one.
    EXPECT_EQ(server_.received(), std::vector<std::string>{c.request});
}

// The type digit after the first slash is not sent and the escapes are decoded: /1/home%20dir%25
// asks for "/home dir%". In the search case %09 becomes the tab before the words, and the last tab
// with its plus sign is dropped. The title is the host unless -N gives another.
INSTANTIATE_TEST_SUITE_P(
    Urls, GopherUrlCommandLineTest,
    testing::Values(CommandLineCase{"Menu", "/1/home%20dir%25", "", "127.0.0.1", "/home dir%\r\n"},
                    CommandLineCase{"TopMenu", "/", "", "127.0.0.1", "\r\n"},
                    CommandLineCase{"SearchWithItsWords", "/7/find%09two%20words%09+", "",
                                    "127.0.0.1", "/find\ttwo words\r\n"},
                    CommandLineCase{"BesideATitleOption", "/1/x", " -NMine", "Mine", "/x\r\n"}));

// %0D%0A stands for CR LF, the bytes that end a Gopher request, so a selector holding them cannot
// be sent as one line.
TEST_F(GopherUrlTest, ARefusedUrlOnTheCommandLineSaysWhyAndConnectsNowhere) {
    runProgram(url("/1a%0D%0Ab"), [&](Driver& d) {
        win::HWND box = nullptr;
        ASSERT_TRUE(
            d.waitUntil([&] { return (box = FindVisibleWindowByCaption("Gopher URL")) != nullptr; },
                        kProgramWaitMs));
        // Enter goes out only once the box is up, because it is meant to dismiss it.
        Press(d, "Enter");
        EXPECT_TRUE(
            d.waitUntil([] { return StatusLine() == "No connection in place"; }, kProgramWaitMs))
            << *d.query(StatusLine);
        d.requestClose();
    });
    // Counted after the program has ended, so a late connection would show as well.
    EXPECT_EQ(server_.connectionCount(), 0);
}

TEST_F(GopherUrlTest, AUrlPastedIntoNewGopherConnectsToIt) {
    host_.setClipboardText(url("/1/pasted%09more%20words"));
    runProgram("", [&](Driver& d) {
        Press(d, "Ctrl+N");
        ASSERT_TRUE(d.waitUntil([] { return FindVisibleDialogById(kNewGopherDialog) != nullptr; },
                                kProgramWaitMs));
        // The address is selected on opening: the paste replaces it.
        Press(d, "Ctrl+V");
        Press(d, "Enter");
        EXPECT_TRUE(WaitForCaption(d, "127.0.0.1")) << *d.query(MainCaption);
        d.requestClose();
    });
    // On a type 1 URL the part after %09 is left out of the request, unlike the type 7 case above,
    // which sends its words.
    EXPECT_EQ(server_.received(), std::vector<std::string>{"/pasted\r\n"});
}

}  // namespace
}  // namespace e2e
