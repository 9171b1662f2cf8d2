// Start-up and shutdown of the whole program: what the settings ask for at
// start, what closing saves, closing while a transfer waits, the minimised
// window, and the command line's edge cases.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine_state.h"
#include "platform/automation/screenshot.h"
#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/png.h"
#include "platform/gdi/surface_dc.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;

// Split in two literals because a hex escape takes every hex digit that follows: unsplit, the a
// and the 3 would become part of the \xDF escape.
constexpr const char* kProgramCaption =
    "Tunnelix v0.8\xDF"
    "a3";

class LifecycleTest : public ProgramTest {
  protected:
    std::string menu() const {
        // Docs is the first entry, so one Down on a fresh page selects it and Enter then asks the
        // same server for it.
        return MenuLine('1', "Docs", "1/docs", server_.port()) +
               MenuLine('0', "Readme", "/readme", server_.port()) + ".\r\n";
    }
    std::string commandLine() const {
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port());
    }
    bool savedWithConnect(const char* value) const {
        // The line end belongs to the search, so the value has to match to its last character.
        return settingsOnDisk().find(std::string("Connect=") + value + "\n") != std::string::npos;
    }

    ScriptedServer server_{Script()};
};

TEST_F(LifecycleTest, ClosingSavesTheSettingsAndACommandLineStartSwitchesConnectOn) {
    // Connect starts as FALSE so that the TRUE found afterwards can only come from this run.
    // InitialX checks that a value the run had no reason to change is written back.
    writeSettings("[Defaults]\nConnect=FALSE\nInitialX=30\nInitialY=40\n");
    server_.setScript(Script().readRequest().send(menu()));
    const int result = runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        d.requestClose();
    });
    EXPECT_EQ(result, 0);
    // runProgram has returned by now, so the file is read after the closing save.
    EXPECT_TRUE(savedWithConnect("TRUE")) << settingsOnDisk();
    EXPECT_NE(settingsOnDisk().find("InitialX=30\n"), std::string::npos) << settingsOnDisk();
}

// Under the sanitizers an overflow in the window or font arithmetic ends the run.
TEST_F(LifecycleTest, ExtremePlacementAndFontValuesStartAndPaintTheProgram) {
    // The largest int for position, size and weight makes a sum such as left plus width overflow
    // unless it is limited first. The font height is the smallest int, which has no positive
    // counterpart, so even negating it would overflow.
    writeSettings(
        "[Defaults]\nInitialX=2147483647\nInitialY=2147483647\nInitialWidth=2147483647\n"
        "InitialHeight=2147483647\nFontHeight=-2147483648\nFontWeight=2147483647\n");
    server_.setScript(Script().readRequest().send(menu()));
    const int result = runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        EXPECT_TRUE(d.waitIdle());
        d.requestClose();
    });
    EXPECT_EQ(result, 0);
    // The height is limited to -1000, and the limited value is what gets saved, not the one read
    // from the file.
    EXPECT_NE(settingsOnDisk().find("FontHeight=-1000\n"), std::string::npos) << settingsOnDisk();
}

// What saves killed part-way left in the configuration directory.
TEST_F(LifecycleTest, StartingRemovesTheTemporaryFilesOfSavesThatWereKilled) {
    writeSettings("[Defaults]\nConnect=FALSE\n");
    // Each name is a leading dot, the name of a configuration file and six more characters, the
    // form of a temporary file that was never renamed into place.
    const std::vector<std::string> leftOver = {scratch_.inConfig(".tunnelix.ini.k1ll3d"),
                                               scratch_.inConfig(".tnxbkmrk.ini.Xy12Zq")};
    for (const std::string& file : leftOver) {
        ScratchDirectory::Write(file, "[Defaults]\nhalf a sa");
        // UTIME_OMIT leaves the access time alone, and the modification time goes back 3600
        // seconds, so the files do not look like those of a save still under way.
        const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
    }
    runProgram("", [&](Driver& d) {
        // Looked at while the program still runs, so it is the start that has to remove them and
        // not the closing save.
        ASSERT_TRUE(d.waitIdle());
        for (const std::string& file : leftOver)
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
        d.requestClose();
    });
}

TEST_F(LifecycleTest, WithConnectOffAndNoCommandLineNothingIsFetched) {
    writeSettings("[Defaults]\nConnect=FALSE\n");
    runProgram("", [&](Driver& d) {
        EXPECT_TRUE(d.waitIdle());
        EXPECT_EQ(d.query(MainCaption), kProgramCaption);
        EXPECT_EQ(d.query(ShownStatusId), kStatusNoConnection);
        EXPECT_EQ(d.query([] { return std::string(View.StatusText.view()); }),
                  "No connection in place");
        // Opening needs a first page.
        d.run([] { win::SendMessage(Shell.MainWindow, win::WM_LBUTTONDBLCLK, 0, 0); });
        // The double click has not changed the status: with no page there is no entry to open.
        EXPECT_EQ(d.query(ShownStatusId), kStatusNoConnection);
        d.requestClose();
    });
    EXPECT_EQ(server_.connectionCount(), 0);
    // The counterpart of the command line start above: without one, Connect keeps the value it
    // had.
    EXPECT_TRUE(savedWithConnect("FALSE")) << settingsOnDisk();
}

// Closing while the start-up fetch or a later one waits on a server that
// never answers: the call is cancelled, the program still saves and ends,
// and nothing is left allocated (the sanitizers check that at exit).
TEST_F(LifecycleTest, ClosingDuringTheStartUpFetchCancelsItAndStillSaves) {
    writeSettings("[Defaults]\nConnect=FALSE\n");
    // The line is never finished and the connection stays open, so the fetch can neither complete
    // nor fail by itself before the close comes.
    server_.setScript(Script().readRequest().send("1Half a line").stall());
    const int result = runProgram(commandLine(), [&](Driver& d) {
        // Two conditions, because the server can see the connection before the program counts the
        // transaction; closing between the two would not test a waiting fetch.
        ASSERT_TRUE(server_.waitForConnections(1, std::chrono::milliseconds(kProgramWaitMs)));
        EXPECT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 1; }, kProgramWaitMs));
        d.requestClose();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(savedWithConnect("TRUE")) << settingsOnDisk();
}

TEST_F(LifecycleTest, ClosingDuringAFetchFromTheListCancelsItAndStillSaves) {
    server_.setScript(Script().readRequest().send(menu()));
    const int result = runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Set after Home has arrived, so that only the fetch from the list stalls. Ten bytes of
        // the menu end inside its first line.
        server_.setScript(Script().readRequest().send(menu().substr(0, 10)).stall());
        Press(d, "Down");
        Press(d, "Enter");
        // Connections are counted over the whole test: Home's was the first, so this waits for the
        // second.
        ASSERT_TRUE(server_.waitForConnections(2, std::chrono::milliseconds(kProgramWaitMs)));
        EXPECT_TRUE(d.waitUntil([] { return Shell.Busy == 1; }, kProgramWaitMs));
        // Sent while the fetch from the list is still waiting, so the close has to cancel it
        // first. The result of 0 and the saved file below show that the ending was an orderly one.
        d.requestClose();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(savedWithConnect("TRUE")) << settingsOnDisk();
}

TEST_F(LifecycleTest, WhileATransferWaitsARecentEntryIsRefusedAndChangesNothing) {
    server_.setScript(Script().readRequest().send(menu()));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Not a single byte is answered, so the transaction stays open for the rest of the test.
        server_.setScript(Script().readRequest().stall());
        Press(d, "Down");
        Press(d, "Enter");
        ASSERT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 1; }, kProgramWaitMs));
        // Taken while the transfer already waits, so the comparisons below show what the refused
        // revisit does and not what the start of the fetch did.
        const auto pageBefore = *d.query([] { return Engine.CurrentPage; });
        const auto entriesBefore = *d.query(RecentPageEntries);
        // Stands for opening the Recent menu and choosing its first entry. The popup message goes
        // first, as it would with a user, so the menu is prepared before the command names one of
        // its generated entries.
        d.run([] {
            win::HMENU recent = win::GetSubMenu(win::GetMenu(Shell.MainWindow), kRecentMenu);
            win::SendMessage(Shell.MainWindow, win::WM_INITMENUPOPUP, win::HandleToWParam(recent),
                             win::MAKELONG(kRecentMenu, 0));
            win::SendMessage(Shell.MainWindow, win::WM_COMMAND, kFirstGeneratedEntry, 0);
        });
        EXPECT_EQ(d.query(ShownStatusId), kStatusPreviousConnection);
        EXPECT_EQ(d.query([] { return Engine.CurrentPage; }), pageBefore);
        EXPECT_EQ(d.query(RecentPageEntries), entriesBefore);
        d.run([] { win::SendMessage(Shell.MainWindow, win::WM_LBUTTONDBLCLK, 0, 0); });
        EXPECT_EQ(d.query(ShownStatusId), kStatusPreviousConnection)
            << "a second open is refused too";
        // The two are Home and the fetch that still waits.
        EXPECT_EQ(server_.connectionCount(), 2) << "the refused revisit connects nowhere";
        d.requestClose();
    });
}

// A cancel is the last word: "Request Canceled." stays up, and a listing
// cancelled before the server sent anything leaves the page and the
// history as they were.
TEST_F(LifecycleTest, AltPeriodCancelsAFetchThatWaitsAndTheProgramGoesOn) {
    server_.setScript(Script().readRequest().send(menu()));
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        server_.setScript(Script().readRequest().stall());
        Press(d, "Down");
        Press(d, "Enter");
        // The cancel must find a transaction to act on, so the key waits for the depth to reach 1.
        ASSERT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 1; }, kProgramWaitMs));
        Press(d, "Alt+.");
        // The depth is back at 0 once the cancelled call has unwound; the state read before that
        // could still change.
        ASSERT_TRUE(d.waitUntil([] { return Shell.TransactionDepth == 0; }, kProgramWaitMs));
        EXPECT_EQ(d.query([] { return Shell.Busy; }), 0);
        EXPECT_EQ(d.query(StatusLine), "Request Canceled.");
        EXPECT_EQ(d.query(MainCaption), "Home") << "no page was made";
        EXPECT_EQ(d.query(SelectedDisplay), "Docs");
        EXPECT_EQ(d.query(RecentPageEntries), (std::vector<RecentEntry>{{"Home", true}}));
        EXPECT_EQ(d.query(RecentPopupGrayed), true);
        // Home is the one page made so far; a page for the cancelled listing would have raised
        // this to 2.
        EXPECT_EQ(d.query([] { return Engine.PageCounter; }), 1);
        // Leaves time for a late step of the cancelled fetch to replace the message, which a
        // single look right after the cancel would miss.
        d.sleep(300);
        EXPECT_EQ(d.query(StatusLine), "Request Canceled.") << "until the next status";

        // The stalling script has to go before the revisit, or that fetch would wait as well.
        server_.setScript(Script().readRequest().send(menu()));
        d.run([] {
            win::HMENU recent = win::GetSubMenu(win::GetMenu(Shell.MainWindow), kRecentMenu);
            win::SendMessage(Shell.MainWindow, win::WM_INITMENUPOPUP, win::HandleToWParam(recent),
                             win::MAKELONG(kRecentMenu, 0));
            win::SendMessage(Shell.MainWindow, win::WM_COMMAND, kFirstGeneratedEntry, 0);
        });
        EXPECT_TRUE(WaitForCaption(d, "Home"));
        EXPECT_EQ(d.query(ShownStatusId), kStatusIdleBanner);
        d.requestClose();
    });
    // Home, the cancelled Docs and the revisit. The caption was Home all along, so it is this
    // count that shows the page being fetched again.
    EXPECT_EQ(server_.connectionCount(), 3);
}

TEST_F(LifecycleTest, TheBusyCursorRunsWhileAListingArrivesAndGivesWayToTheArrow) {
    // The first 12 bytes end inside the first entry, and the pause then keeps the listing
    // incomplete for 1.5 seconds, long enough for the polling below to see the busy cursor.
    server_.setScript(Script()
                          .readRequest()
                          .send(menu().substr(0, 12))
                          .pause(std::chrono::milliseconds(1500))
                          .send(menu().substr(12)));
    runProgram(commandLine(), [&](Driver& d) {
        // The cursor depends on what lies under the pointer, so the pointer goes into the client
        // area first. ClientToScreen turns 20,20 into the screen position that the move needs.
        const win::POINT inside = *d.query([] {
            win::POINT p{20, 20};
            win::ClientToScreen(Shell.MainWindow, &p);
            return p;
        });
        d.move(inside.x, inside.y);
        EXPECT_TRUE(d.waitUntil(
            [] {
                const win::HCURSOR now = win::GetCursor();
                // The cursor has to be one of the busy set, whichever step the animation has
                // reached. A count of exactly 1 also fails when the same handle fills two places
                // of the set.
                return Shell.Busy && now != nullptr &&
                       std::count(std::begin(Shell.BusyCursors), std::end(Shell.BusyCursors),
                                  now) == 1;
            },
            kProgramWaitMs));
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // Tested after the title has changed, when the listing is complete and the busy cursor has
        // to be gone.
        EXPECT_EQ(d.query([] { return win::GetCursor() == Shell.ArrowCursor; }), true);
        d.requestClose();
    });
}

// Icon 202 drawn on a plain surface: the pixels that are the icon's own.
win::Surface IconAlone(win::HICON icon) {
    // The surface is filled with magenta, and what DrawIcon leaves untouched stays magenta, which
    // marks the transparent pixels. An icon pixel of exactly that colour would be taken for
    // transparent. The device context draws into the surface through a pointer, so it is deleted
    // before the surface is returned.
    win::Surface surface;
    surface.resize(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            surface.at(x, y) = 0xFF00FF;
    win::HDC dc = win::gdi::CreateSurfaceDC(&surface, {0, 0}, {0, 0, 32, 32});
    win::DrawIcon(dc, 0, 0, icon);
    win::DeleteDC(dc);
    return surface;
}

TEST_F(LifecycleTest, SavedMinimisedTheWindowShowsIcon202AndStatusTextsInItsCaption) {
    writeSettings("[Defaults]\nState=0\n");
    server_.setScript(Script().readRequest().send(menu()));
    const std::string shot = scratch_.path() + "/minimised.png";
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(server_.waitForConnections(1, std::chrono::milliseconds(kProgramWaitMs)));
        // The caption cannot tell when the page is there, because a minimised window shows status
        // texts in it; the items can.
        ASSERT_TRUE(d.waitUntil([] { return Engine.CurrentItems != nullptr; }, kProgramWaitMs));
        d.waitIdle();
        EXPECT_EQ(d.query([] { return win::IsIconic(Shell.MainWindow) != 0; }), true);
        EXPECT_EQ(d.query([] { return win::IsWindowVisible(Shell.StatusBarWindow) != 0; }), false);
        EXPECT_EQ(d.query([] { return Settings.State; }), 0);
        // The banner's "(tm)" form, cut to the bar's 39 characters.
        EXPECT_EQ(d.query(MainCaption), "Tunnelix(tm)  (c) 1993-1994 Burrow Work");

        // The rectangle, the answer to the drag icon message and the reference drawing are
        // collected in one call. The comparison of handles relies on loading the same icon again
        // giving the handle the window already uses.
        const auto screen = *d.query([] {
            win::RECT r;
            win::GetWindowRect(Shell.MainWindow, &r);
            win::HICON icon = win::LoadIcon(ProgramInstance(), win::MAKEINTRESOURCE(kProgramIcon));
            const bool dragIcon = reinterpret_cast<win::HICON>(win::SendMessage(
                                      Shell.MainWindow, win::WM_QUERYDRAGICON, 0, 0)) == icon;
            win::Surface alone = IconAlone(icon);
            win::DestroyIcon(icon);
            return std::tuple(r, dragIcon, alone);
        });
        const auto& [rect, dragIcon, alone] = screen;
        EXPECT_TRUE(dragIcon);
        // The picture goes through a file so that what is compared is the whole screen as painted,
        // not the icon's own data. An unanswered query counts as a failure.
        ASSERT_TRUE(
            d.query([&] { return win::automation::WriteScreenshot(shot); }).value_or(false));
        win::Surface picture;
        ASSERT_TRUE(win::gdi::ReadPng(shot.c_str(), &picture));
        int compared = 0;
        // The icon is expected at the window's top left corner: with rect.left at 100, icon column
        // 5 is screen column 105. Pixels still magenta in the reference are skipped, as the
        // background shows through there.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (alone.at(x, y) == 0xFF00FF)
                    continue;
                ++compared;
                EXPECT_EQ(picture.at(rect.left + x, rect.top + y), alone.at(x, y))
                    << "icon pixel " << x << "," << y;
            }
        }
        // Without a lower limit an icon that drew nothing would skip all 1024 pixels and pass.
        EXPECT_GT(compared, 200);

        d.run([] { win::ShowWindow(Shell.MainWindow, win::SW_RESTORE); });
        EXPECT_TRUE(WaitForCaption(d, "Home")) << "a paint with a page shows its title again";
        EXPECT_EQ(d.query([] { return win::IsWindowVisible(Shell.StatusBarWindow) != 0; }), true);
        // Restoring moves the stored state from 0, minimised, to 2, so the next save would not
        // keep the window minimised.
        EXPECT_EQ(d.query([] { return Settings.State; }), 2);
        d.requestClose();
    });
}

// One command line and what must follow from it. An empty requests list says that the program must
// not send anything, and status is the id that marks the end of the start.
struct StartCase {
    const char* name;
    std::string options;  // {port} stands for the server's port
    std::vector<std::string> requests;
    std::string caption;
    int status;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineStartTest : public LifecycleTest, public testing::WithParamInterface<StartCase> {};

// The search begins again at the front after each replacement. It ends because digits never form a
// new mark: with port 7070, -P{port} becomes -P7070.
std::string WithPort(std::string text, int port) {
    const std::string mark = "{port}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, mark.size(), std::to_string(port));
    return text;
}

TEST_P(CommandLineStartTest, FetchesWhatTheOptionsName) {
    const StartCase& c = GetParam();
    server_.setScript(Script().readRequest().send(menu()));
    runProgram(WithPort(c.options, server_.port()), [&](Driver& d) {
        // The status is waited for first, as it is the last thing to settle; the caption is then
        // read once without waiting.
        EXPECT_TRUE(d.waitUntil([&] { return View.StatusId == c.status; }, kProgramWaitMs))
            << "status " << *d.query(ShownStatusId);
        EXPECT_EQ(d.query(MainCaption), c.caption);
        d.requestClose();
    });
    // Compared after the end of the run, so a request sent later than the caption check counts
    // too.
    EXPECT_EQ(server_.received(), c.requests);
}

// Without -N the title is Empty, and without -S the request is a bare line end. The selector is
// sent whole, so -S1/docs asks for 1/docs. A blank after -H leaves the host empty: nothing is
// requested and the program's own caption stays. -T71 gives type 1, the last character. The
// closing lambda names each test after its case, so the names have to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineStartTest,
    testing::Values(
        StartCase{"HostPortSelector", "-H127.0.0.1 -P{port} -S1/docs", {"1/docs\r\n"}, "Empty", 18},
        StartCase{
            "LowerCaseLetters", "-h127.0.0.1 -p{port} -s1/x -nLower", {"1/x\r\n"}, "Lower", 18},
        StartCase{"DashInsideTheDescription",
                  "-Nmy-server -H127.0.0.1 -P{port}",
                  {"\r\n"},
                  "my-server",
                  18},
        StartCase{"UnknownOptionIgnored", "-X1 -H127.0.0.1 -P{port}", {"\r\n"}, "Empty", 18},
        StartCase{
            "BlankAfterTheLetterLeavesNoHost", "-H 127.0.0.1 -P{port}", {}, kProgramCaption, 26},
        StartCase{"TypeIsTheLastCharacterOfItsValue",
                  "-T71 -H127.0.0.1 -P{port}",
                  {"\r\n"},
                  "Empty",
                  18}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
