/*
 * Checks how the text of a command line is turned into the start-up server held in the global
 * Settings. Each test first fills Settings with a saved server whose values differ from the
 * defaults, then calls ReadCommandLine and looks at what was replaced. That call returns an empty
 * text when all went well and a description of the problem when a gopher URL was refused. Most
 * cases are rows of one table that run through a single parameterised test; the refusals have
 * tests of their own, because there the old settings may have to survive. Since Settings is
 * shared, every test resets the program state when it is done.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/settings.h"
#include "tests/support/program_state.h"

namespace {

// One command line and the settings expected from it. The name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct CommandLineCase {
    const char* name;
    std::string text;
    std::string description;
    std::string address;
    int port;
    std::string selector;
    char type;
};

// Found by GoogleTest through overloading. Without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

// The values a start from these settings must not keep.
void FillWithSavedServer() {
    ResetProgramState();
    // Off at first, so that a test can see connecting being switched on.
    Settings.Connect = 0;
    Settings.CurrentDescription = "Saved";
    Settings.CurrentAddress = "saved.example";
    Settings.CurrentPort = 7070;
    Settings.CurrentSelector = "1/saved";
    Settings.CurrentType = '0';
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {
  protected:
    void TearDown() override { ResetProgramState(); }
};

TEST_P(CommandLineTest, SetsTheStartUpServerAndSwitchesConnectingOn) {
    const CommandLineCase& c = GetParam();
    FillWithSavedServer();
    // An empty result means that nothing was refused. Unknown options and plain words are not
    // problems, so they give an empty text too.
    EXPECT_EQ(ReadCommandLine(c.text.c_str()), "");
    EXPECT_EQ(Settings.Connect, 1);
    EXPECT_EQ(Settings.CurrentDescription.view(), c.description);
    EXPECT_EQ(Settings.CurrentAddress.view(), c.address);
    EXPECT_EQ(Settings.CurrentPort, c.port);
    EXPECT_EQ(Settings.CurrentSelector.view(), c.selector);
    EXPECT_EQ(Settings.CurrentType, c.type);
}

// Both are longer than the fields they go to, which keep 79 and 511 characters.
const std::string kLongHost(200, 'h');
const std::string kLongSelector(600, 's');

// Fields that no option sets fall back to "Empty", no address, port 70, no selector and type 1. A
// dash starts an option only after a blank or at the beginning, so -Nmy-server is one value and
// -P-5 is port -5. In a URL the first character of the path is the type: /0/notes.txt gives type 0
// and selector /notes.txt. Letter options beat the URL whichever comes first. A type 7 URL with
// search words becomes type 1, with a tab before the words, because what it fetches is the menu of
// results.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    testing::Values(
        CommandLineCase{"HostPortSelector", "-Hgopher.example -P1234 -S1/docs", "Empty",
                        "gopher.example", 1234, "1/docs", '1'},
        CommandLineCase{"LowerCaseLetters", "-hhost -p71 -s/x -nname -t0", "name", "host", 71, "/x",
                        '0'},
        CommandLineCase{"BlankAfterTheLetterSkipsTheValue", "-H gopher.example", "Empty", "", 70,
                        "", '1'},
        CommandLineCase{"DashInsideAValue", "-Nmy-server", "my-server", "", 70, "", '1'},
        CommandLineCase{"TypeSeven", "-T7", "Empty", "", 70, "", '7'},
        CommandLineCase{"TypeKeepsTheLastCharacter", "-T17", "Empty", "", 70, "", '7'},
        CommandLineCase{"UnknownOptionIgnored", "-X1 -Hh", "Empty", "h", 70, "", '1'},
        CommandLineCase{"NoValidOptionResetsTheServer", "plain words", "Empty", "", 70, "", '1'},
        CommandLineCase{"LaterOptionReplacesEarlier", "-Hfirst -Hsecond", "Empty", "second", 70, "",
                        '1'},
        CommandLineCase{"TrailingDashEndsTheScan", "-Hhost -", "Empty", "host", 70, "", '1'},
        CommandLineCase{"PortReadsDigitsUpToTheFirstOther", "-P80x1", "Empty", "", 80, "", '1'},
        CommandLineCase{"PortWithASign", "-P-5", "Empty", "", -5, "", '1'},
        CommandLineCase{"PortWithoutDigits", "-Pabc", "Empty", "", 0, "", '1'},
        CommandLineCase{"HugePortHeldAtTheIntRange", "-P99999999999999999999", "Empty", "",
                        2147483647, "", '1'},
        CommandLineCase{"EmptyOptionValueKeepsTheReset", "-H -P", "Empty", "", 70, "", '1'},
        CommandLineCase{"SeveralBlanksBetweenOptions", "  -Ha    -P9  ", "Empty", "a", 9, "", '1'},
        CommandLineCase{"LongValuesAreCutToTheirFields", "-H" + kLongHost + " -S" + kLongSelector,
                        "Empty", std::string(79, 'h'), 70, std::string(511, 's'), '1'},
        CommandLineCase{"UrlAloneTitledByItsHost", "gopher://gopher.example:7070/0/notes.txt",
                        "gopher.example", "gopher.example", 7070, "/notes.txt", '0'},
        CommandLineCase{"UrlWithoutPathIsTheTopMenu", "gopher://h", "h", "h", 70, "", '1'},
        CommandLineCase{"LetterOptionsAfterTheUrlWin", "gopher://h:7070/0/x -Nname -P71", "name",
                        "h", 71, "/x", '0'},
        CommandLineCase{"LetterOptionsBeforeTheUrlWin", "-Sother -T1 GOPHER://h/0/x", "h", "h", 70,
                        "other", '1'},
        CommandLineCase{"OptionLettersInsideTheUrlAreSelector", "gopher://h/1/a-Hevil-P1", "h", "h",
                        70, "/a-Hevil-P1", '1'},
        CommandLineCase{"DecodedSelector", "gopher://h/1/read%20me%25", "h", "h", 70, "/read me%",
                        '1'},
        CommandLineCase{"SearchUrlAsksForTheResultMenu", "gopher://h/7/find%09two%20words", "h",
                        "h", 70, "/find\ttwo words", '1'},
        CommandLineCase{"OnlyTheFirstUrlCounts", "gopher://first/1a gopher://second/1b", "first",
                        "first", 70, "a", '1'}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// No option is needed for the reset: the saved address goes and connecting is switched on, just as
// with options.
TEST(CommandLineEmpty, AnEmptyTextStillResetsTheServer) {
    FillWithSavedServer();
    ReadCommandLine("");
    EXPECT_EQ(Settings.Connect, 1);
    EXPECT_EQ(Settings.CurrentAddress.view(), "");
    EXPECT_EQ(Settings.CurrentPort, 70);
    ResetProgramState();
}

TEST(CommandLineUrl, ARefusedUrlAloneLeavesTheSettingsAlone) {
    // Four grounds for refusal: an IPv6 address in brackets, port 0, a carriage return hidden in
    // the escapes, and a host too long for its field. None of them may change even one setting,
    // and connecting stays off.
    for (const std::string& url :
         std::vector<std::string>{"gopher://[::1]/", "gopher://h:0/", "gopher://h/1a%0Db",
                                  "gopher://" + kLongHost + "/"}) {
        FillWithSavedServer();
        EXPECT_NE(ReadCommandLine(url.c_str()), "") << url;
        EXPECT_EQ(Settings.Connect, 0) << url;
        EXPECT_EQ(Settings.CurrentAddress.view(), "saved.example") << url;
        EXPECT_EQ(Settings.CurrentSelector.view(), "1/saved") << url;
        EXPECT_EQ(Settings.CurrentType, '0') << url;
    }
    ResetProgramState();
}

TEST(CommandLineUrl, ARefusedUrlBesideOptionsLeavesThemToTheOptions) {
    FillWithSavedServer();
    // 99999 is beyond the highest port, 65535, so the URL is dropped as a whole: its host h is not
    // used either. The -H beside it still counts, and what it leaves open comes from the reset,
    // not from the saved server.
    const std::string_view problem = ReadCommandLine("gopher://h:99999/1x -Hother");
    EXPECT_NE(problem.find("port"), std::string_view::npos) << problem;
    EXPECT_EQ(Settings.Connect, 1);
    EXPECT_EQ(Settings.CurrentDescription.view(), "Empty");
    EXPECT_EQ(Settings.CurrentAddress.view(), "other");
    EXPECT_EQ(Settings.CurrentPort, 70);
    EXPECT_EQ(Settings.CurrentSelector.view(), "");
    EXPECT_EQ(Settings.CurrentType, '1');
    ResetProgramState();
}

TEST(CommandLineUrl, SearchWordsThatDoNotFitTheSelectorAreRefused) {
    FillWithSavedServer();
    // The selector would be /s, a tab and 520 letters, 523 characters in all against room for 511.
    // A long -S value is cut to fit, but cut search words would ask for something else, so the URL
    // is refused.
    const std::string url = "gopher://h/7/s%09" + std::string(520, 'w');
    EXPECT_NE(ReadCommandLine(url.c_str()).find("511"), std::string_view::npos);
    EXPECT_EQ(Settings.CurrentAddress.view(), "saved.example");
    ResetProgramState();
}

}  // namespace
