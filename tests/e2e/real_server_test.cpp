// The installed program as a user starts it: the tunnelix binary, headless
// and in an SDL window under Xvfb, on gophernicus serving the test burrow,
// driven by the README picture's own script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/surface.h"
#include "platform/gdi/png.h"
#include "tests/e2e/child_process.h"
#include "tests/integration/gopher_server_process.h"
#include "tests/platform/kernel/scratch_directory.h"
#include "tests/support/cso_server.h"

namespace e2e {
namespace {

// Starts the built program as a child process against a gopher server owned by the fixture and
// judges the run from outside: exit code, output, the PNG its script wrote and the ini files it
// left. SetUp fills env_ with a scratch home and a script from docs/, the tests adjust env_ and
// the settings file, and runProgram hands both to the child. Changes to env_ or the ini file
// therefore have to come before the run, and checks on files after it, when the child has ended.
constexpr std::chrono::seconds kRunLimit{120};

// A file that cannot be opened gives an empty string, which useDocsScript then reports because the
// screenshot command is not found in it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RealServerTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no child is started without a
        // server.
        ASSERT_TRUE(server_.running()) << server_.error();
        env_ = CurrentEnvironment();
        // A value inherited from the caller's shell must not reach the child, because the tests
        // choose the host through TUNNELIX_HOST.
        env_.erase("TUNNELIX_HEADLESS");
        // Home and configuration both lie in the scratch directory, so the run neither reads nor
        // changes the settings of the user who runs the tests.
        env_["HOME"] = home_.path();
        env_["XDG_CONFIG_HOME"] = home_.path() + "/config";
        useDocsScript("tunnelix");
    }

    // docs/<name>.script, writing its picture here instead of into docs/.
    void useDocsScript(const std::string& name) {
        std::string script = ReadFile(TUNNELIX_SOURCE_DIR "/docs/" + name + ".script");
        const std::string docsPicture = "screenshot docs/" + name + ".png";
        // Guards the replace below, which would throw on npos, and catches a docs script whose
        // screenshot command no longer has this exact form.
        ASSERT_NE(script.find(docsPicture), std::string::npos);
        // For "tunnelix" the text "screenshot docs/tunnelix.png" becomes "screenshot
        // <home>/picture.png". Only the first occurrence is changed, so a second one would still
        // write into docs/.
        script.replace(script.find(docsPicture), docsPicture.size(), "screenshot " + picture());
        const std::string scriptPath = home_.path() + "/" + name + ".script";
        ScratchDirectory::Write(scriptPath, script);
        // A later call wins, which lets a test replace the script that SetUp chose.
        env_["TUNNELIX_SCRIPT"] = scriptPath;
    }

    std::string picture() const { return home_.path() + "/picture.png"; }

    void runOnTheBurrow() {
        runProgram({"-NTest-burrow", "-H127.0.0.1", "-P" + std::to_string(server_.port())});
    }

    // The ASSERTs return from this method only. A caller goes on after a failed run, and its own
    // check of the picture then fails as well.
    void runProgram(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{TUNNELIX_PROGRAM_PATH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const ChildResult run = RunChild(command, env_, kRunLimit);
        ASSERT_TRUE(run.started);
        ASSERT_FALSE(run.timedOut) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // Sanitizer reports carry the name of their tool, such as AddressSanitizer, so a report in
        // the output fails the test even when the exit code is 0.
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    }

    // TUNNELIX_HOST must be in env_ before this is called, as the same checks serve both hosts.
    void browseTheBurrow() {
        runOnTheBurrow();
        win::Surface screen;
        ASSERT_TRUE(win::gdi::ReadPng(picture().c_str(), &screen));
        EXPECT_EQ(screen.width, 700);
        EXPECT_EQ(screen.height, 620);
        // Nothing wrote an ini file before this run, so the two lines looked for below come from
        // the program saving its settings.
        const std::string settings = ScratchDirectory::Read(home_.inConfig("tunnelix.ini"));
        EXPECT_NE(settings.find("Connect=TRUE\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("InitialHeight=482\n"), std::string::npos)
            << "the dragged size is saved\n"
            << settings;
    }

    // gtest makes a new fixture for each test, so each one has its own server and an empty home.
    GopherServerProcess server_{TUNNELIX_GOPHER_TREE};
    ScratchDirectory home_;
    Environment env_;
};

TEST_F(RealServerTest, BrowsesTheBurrowHeadlessAndTakesTheReadmePicture) {
    env_["TUNNELIX_HOST"] = "headless";
    browseTheBurrow();
}

TEST_F(RealServerTest, BrowsesTheBurrowInAnSdlWindowUnderXvfb) {
    // The display is a local of the test and so outlives the child, which has ended when
    // browseTheBurrow returns.
    VirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.running()) << display.problem();
    env_["DISPLAY"] = display.name();
    // With this variable left in place SDL could open its window on a running Wayland session
    // instead of the virtual X display.
    env_.erase("WAYLAND_DISPLAY");
    env_["TUNNELIX_HOST"] = "sdl2";
    // The X client libraries keep allocations LeakSanitizer cannot tell from
    // ours; the headless run of the same script checks for leaks.
    env_["ASAN_OPTIONS"] =
        env_["ASAN_OPTIONS"] + (env_["ASAN_OPTIONS"].empty() ? "" : ":") + "detect_leaks=0";
    browseTheBurrow();
}

// The font dialog picture's script: the dialog opens on the view font of the
// settings, and leaving it with Escape keeps that font.
TEST_F(RealServerTest, OpensTheFontDialogOnTheViewFontAndTakesItsPicture) {
    useDocsScript("font-dialog");
    env_["TUNNELIX_HOST"] = "headless";
    // The same text is written as input and looked for afterwards in one piece, so the three keys
    // must come back with their values unchanged, next to each other and in this order.
    const std::string font = "Font=Times New Roman\nFontHeight=-19\nFontWeight=700\n";
    ScratchDirectory::Write(home_.inConfig("tunnelix.ini"),
                            "[Defaults]\nInitialX=20\nInitialY=20\nInitialWidth=640\n"
                            "InitialHeight=480\n" +
                                font);
    runOnTheBurrow();
    win::Surface screen;
    ASSERT_TRUE(win::gdi::ReadPng(picture().c_str(), &screen));
    EXPECT_EQ(screen.width, 700);
    EXPECT_EQ(screen.height, 560);
    const std::string settings = ScratchDirectory::Read(home_.inConfig("tunnelix.ini"));
    EXPECT_NE(settings.find(font), std::string::npos) << settings;
}

// The pictures of the dialogs: each script checks what its picture shows on
// the way.
class DialogPictureTest : public RealServerTest {
  protected:
    void takePicture(const std::string& name) {
        takePicture(name, {"-NTest-burrow", "-H127.0.0.1", "-P" + std::to_string(server_.port())});
    }
    // Gives the window a fixed place and size before the run, since the picture shows the whole
    // screen and would otherwise depend on the defaults. The arguments are open so that a test can
    // point the program at another server than the burrow.
    void takePicture(const std::string& name, const std::vector<std::string>& arguments) {
        useDocsScript(name);
        env_["TUNNELIX_HOST"] = "headless";
        ScratchDirectory::Write(home_.inConfig("tunnelix.ini"),
                                "[Defaults]\nInitialX=20\nInitialY=20\nInitialWidth=600\n"
                                "InitialHeight=400\n");
        runProgram(arguments);
        win::Surface screen;
        ASSERT_TRUE(win::gdi::ReadPng(picture().c_str(), &screen));
        EXPECT_EQ(screen.width, 640);
        EXPECT_EQ(screen.height, 600);
    }
};

TEST_F(DialogPictureTest, TheDescriptorBoxDescribesTheSoftwareArchiveUnderTheMainWindow) {
    takePicture("descriptor-box");
}

TEST_F(DialogPictureTest, TheBookMarksDialogModifiesABookmarkAndItsCancelKeepsTheFile) {
    takePicture("bookmarks-dialog");
    // takePicture writes only tunnelix.ini, so this bookmark file was made during the run.
    const std::string bookmarks = ScratchDirectory::Read(home_.inConfig("tnxbkmrk.ini"));
    EXPECT_NE(bookmarks.find("Total=4\n"), std::string::npos) << bookmarks;
    EXPECT_NE(bookmarks.find("Bookmark1=Software archive\n"), std::string::npos) << bookmarks;
}

TEST_F(DialogPictureTest, TheConfigurationDialogShowsTheSettingsWithTheFirstAssociationSelected) {
    takePicture("configuration-dialog");
}

TEST_F(DialogPictureTest, TheAssociationDialogShowsTheTextFilesAssociation) {
    takePicture("association-dialog");
}

TEST_F(DialogPictureTest, TheOpenFileDialogBrowsesForTheTextFilesApplication) {
    takePicture("open-dialog");
}

// The search and phone-book dialogs' pictures; Cancel in each sends nothing.
TEST_F(DialogPictureTest, TheSearchDialogAsksForWordsBeforeConnecting) {
    takePicture("search-dialog");
}

TEST_F(DialogPictureTest, TheQuickQueryAsksForANameBeforeConnecting) {
    takePicture("cso-query");
}

TEST_F(DialogPictureTest, TheLookupFormListsTheFieldsOfAPhoneBook) {
    testsupport::CsoDirectory directory;
    directory.fields = {
        {1, "name", "max 64 Indexed Lookup Public Default", "Full name"},
        {2, "email", "max 64 Public Default", "Mail address"},
        {3, "office", "max 32 Indexed Lookup Public", "Building and room"},
        {4, "phone", "max 16 Public", "Telephone"},
    };
    // Declared before the run and alive until the test ends, so the port passed to the program
    // stays served.
    testsupport::CsoServer cso(directory);
    takePicture("cso-lookup",
                {"-NCampus-phone-book", "-T2", "-H127.0.0.1", "-P" + std::to_string(cso.port())});
    // Has to be fatal, because the next line indexes the first request.
    ASSERT_EQ(cso.received().size(), 1u);
    EXPECT_EQ(cso.received()[0], "fields\r\n") << "Cancel in the form sends no query";
}

}  // namespace
}  // namespace e2e
