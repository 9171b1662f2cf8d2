// WinHelp through the automation driver: the window opens on a topic, links
// and Back move through topics, the text wraps and scrolls, one window
// serves every owner of a file, and HELP_QUIT closes it after the last.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/automation/window_query.h"
#include "platform/help/help.h"
#include "platform/help/help_state.h"
#include "platform/help/help_view.h"
#include "platform/user/user.h"
#include "tests/platform/help/help_harness.h"

namespace win::help::testing {
namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class HelpWindowTest : public HelpTest {};

TEST_F(HelpWindowTest, OpensOnTheContextWithItsTitleAndJoinedParagraph) {
    Run([&](automation::Driver& d) {
        EXPECT_EQ(Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1), TRUE);
        HWND help = HelpWindow(d);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Text(d, help), "Sample Help - Welcome");
        // The source lines of the paragraph arrive joined by blanks, so the newlines here separate
        // the title and the paragraphs only.
        EXPECT_EQ(PaneText(d, help),
                  "Welcome\nThis is the first paragraph of the welcome topic.\n"
                  "Read the long topic next.");
        EXPECT_EQ(TopWindow(d), help);
        EXPECT_EQ(d.query([] { return GetActiveWindow(); }), help);
    });
}

TEST_F(HelpWindowTest, AClickedLinkOpensItsTopicAndBackReturns) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        HWND help = HelpWindow(d);
        ASSERT_NE(help, nullptr);
        HWND back =
            d.query([&] { return automation::FindControl(help, kBackCommand); }).value_or(nullptr);
        // The first topic has nothing before it, so Back begins disabled.
        EXPECT_EQ(d.query([&] { return IsWindowEnabled(back); }), FALSE);
        // Searching the composed screen for the link colour tests the drawing as well as the hit
        // test, since the click goes to a pixel that was really painted.
        const auto link = FirstLinkPixel(d, help);
        ASSERT_TRUE(link.has_value()) << "the link is drawn in the link colour";
        d.click(link->x, link->y);
        EXPECT_EQ(Text(d, help), "Sample Help - Long topic");
        EXPECT_EQ(d.query([&] { return IsWindowEnabled(back); }), TRUE);
        ClickButton(d, help, kBackCommand);
        EXPECT_EQ(Text(d, help), "Sample Help - Welcome");
        // Going back empties the history again.
        EXPECT_EQ(d.query([&] { return IsWindowEnabled(back); }), FALSE);
        ClickButton(d, help, kContentsCommand);
        EXPECT_EQ(Text(d, help), "Sample Help - Contents");
        // The button just clicked must not keep the keyboard from the help window, or this key
        // would do nothing.
        Key(d, "Backspace");
        EXPECT_EQ(Text(d, help), "Sample Help - Welcome") << "Backspace after a button click";
    });
}

TEST_F(HelpWindowTest, TabChoosesALinkAndEnterFollowsIt) {
    Run([&](automation::Driver& d) {
        // The contents topic has two links, Welcome and then Long topic, and the key counts below
        // rely on that order.
        Help(d, owner_, "sample.hlp", HELP_CONTENTS, 0);
        HWND help = HelpWindow(d);
        Key(d, "Enter");
        EXPECT_EQ(Text(d, help), "Sample Help - Contents") << "no link chosen yet";
        // The first Tab chooses Welcome and the second Long topic.
        Key(d, "Tab");
        Key(d, "Tab");
        Key(d, "Enter");
        EXPECT_EQ(Text(d, help), "Sample Help - Long topic");
        Key(d, "Backspace");
        // Coming back clears the choice. Had Long topic stayed chosen, one step backwards would
        // have landed on Welcome.
        Key(d, "Shift+Tab");
        Key(d, "Enter");
        EXPECT_EQ(Text(d, help), "Sample Help - Long topic") << "Shift+Tab starts at the last";
        Key(d, "Backspace");
        // Three steps over two links visit Welcome, Long topic and Welcome again.
        Key(d, "Tab");
        Key(d, "Tab");
        Key(d, "Tab");
        Key(d, "Enter");
        EXPECT_EQ(Text(d, help), "Sample Help - Welcome") << "Tab goes round";
    });
}

TEST_F(HelpWindowTest, ALinkPressedButReleasedElsewhereIsNotFollowed) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        HWND help = HelpWindow(d);
        const auto link = FirstLinkPixel(d, help);
        ASSERT_TRUE(link.has_value());
        // Pressed on the link and released 60 pixels lower, so a link followed on the press alone
        // would fail here.
        d.drag(link->x, link->y, link->x, link->y + 60);
        EXPECT_EQ(Text(d, help), "Sample Help - Welcome");
    });
}

TEST_F(HelpWindowTest, BackReturnsToWhereTheTopicWasScrolled) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 2);
        HWND help = HelpWindow(d);
        Key(d, "PageDown");
        Key(d, "PageDown");
        // Kept as the expected value because the distance of a page depends on the font and the
        // window height.
        const int scrolled = Scroll(d, help);
        EXPECT_GT(scrolled, 0);
        ClickButton(d, help, kContentsCommand);
        // A newly opened topic starts at the top, and only going back restores a position.
        EXPECT_EQ(Scroll(d, help), 0);
        Key(d, "Backspace");
        EXPECT_EQ(Text(d, help), "Sample Help - Long topic");
        EXPECT_EQ(Scroll(d, help), scrolled);
    });
}

TEST_F(HelpWindowTest, KeysAndTheWheelScrollALongTopicWithinItsLength) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        HWND help = HelpWindow(d);
        // The short topic is checked first, so the bar must also appear when the same window
        // changes to a longer topic.
        EXPECT_FALSE(PaneHasScrollBar(d, help)) << "a topic that fits";
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 2);
        EXPECT_TRUE(PaneHasScrollBar(d, help));
        const int max = ScrollMax(d, help);
        EXPECT_GT(max, 0);
        Key(d, "Down");
        // The distance of one line, used as the unit for the page and wheel checks below.
        const int line = Scroll(d, help);
        EXPECT_GT(line, 0);
        Key(d, "Up");
        EXPECT_EQ(Scroll(d, help), 0);
        Key(d, "Up");
        EXPECT_EQ(Scroll(d, help), 0) << "never above the top";
        Key(d, "PageDown");
        const int page = Scroll(d, help);
        EXPECT_GT(page, 5 * line);
        Key(d, "PageUp");
        EXPECT_EQ(Scroll(d, help), 0);
        Key(d, "End");
        // The range's upper end is the furthest position that can be reached, not the length of
        // the text.
        EXPECT_EQ(Scroll(d, help), max);
        Key(d, "PageDown");
        EXPECT_EQ(Scroll(d, help), max) << "never below the end";
        Key(d, "Home");
        EXPECT_EQ(Scroll(d, help), 0);
        const RECT pane = ScreenRect(d, Pane(d, help));
        // A delta of -120 is one notch towards the user and moves three lines. The pointer is put
        // over the middle of the pane.
        d.wheel((pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2, -120);
        EXPECT_EQ(Scroll(d, help), 3 * line);
    });
}

TEST_F(HelpWindowTest, ANarrowerWindowWrapsTheTextIntoMoreLines) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 2);
        HWND help = HelpWindow(d);
        const int wideMax = ScrollMax(d, help);
        // The flags keep place and stacking order, so only the size changes and the text has to be
        // wrapped again.
        d.run([&] { SetWindowPos(help, nullptr, 0, 0, 260, 460, SWP_NOMOVE | SWP_NOZORDER); });
        // Wrapping to 260 pixels makes more lines, so the furthest scroll position moves down by
        // more than 200.
        EXPECT_GT(ScrollMax(d, help), wideMax + 200);
        // Nothing is drawn in the right margin: every line was wrapped.
        const RECT pane = ScreenRect(d, Pane(d, help));
        const int barWidth = d.query([] { return GetSystemMetrics(SM_CXVSCROLL); }).value_or(0);
        // The strip checked is the 8 pixels just left of the scroll bar. The bar's width is taken
        // off first, because its own pixels would count as ink.
        const int marginLeft = pane.right - barWidth - 8;
        int inked = 0;
        d.run([&] {
            const Surface& screen = host::ComposeScreen();
            for (int y = pane.top; y < pane.bottom; ++y) {
                for (int x = marginLeft; x < pane.right - barWidth; ++x)
                    inked += screen.at(x, y) != 0xFFFFFF;
            }
        });
        EXPECT_EQ(inked, 0);
        d.run([&] { SetWindowPos(help, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER); });
        // A wider and taller window needs fewer lines and shows more of them, so less is left to
        // scroll than at the start.
        EXPECT_LT(ScrollMax(d, help), wideMax);
    });
}

TEST_F(HelpWindowTest, AnUnknownContextSaysSoAndLinksToTheContents) {
    Run([&](automation::Driver& d) {
        // The file exists, so the call succeeds although the topic does not; the window explains
        // the problem instead.
        EXPECT_EQ(Help(d, owner_, "sample.hlp", HELP_CONTEXT, 4242), TRUE);
        HWND help = HelpWindow(d);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Text(d, help), "Sample Help - Topic not found");
        EXPECT_NE(PaneText(d, help).find("No help topic for context 4242."), std::string::npos);
        const auto link = FirstLinkPixel(d, help);
        ASSERT_TRUE(link.has_value());
        d.click(link->x, link->y);
        EXPECT_EQ(Text(d, help), "Sample Help - Contents");
    });
}

TEST_F(HelpWindowTest, ContentsAndIndexOpenTheContentsTopic) {
    Run([&](automation::Driver& d) {
        // In the Windows API HELP_INDEX has the same value as HELP_CONTENTS, so one call covers
        // both names.
        EXPECT_EQ(Help(d, owner_, "sample.hlp", HELP_CONTENTS, 0), TRUE);
        HWND help = HelpWindow(d);
        EXPECT_EQ(Text(d, help), "Sample Help - Contents");
        // Bullets appear in the plain text with a leading "- ".
        EXPECT_EQ(PaneText(d, help), "Contents\n- Welcome\n- Long topic");
        EXPECT_EQ(Help(d, owner_, "sample.hlp", 0x0105, 0), FALSE) << "a command it does not know";
    });
}

TEST_F(HelpWindowTest, ASecondRequestRaisesTheSameWindowOnTheNewTopic) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        HWND help = HelpWindow(d);
        // Puts the owner on top first; otherwise the help window would already be there and the
        // raise could not be seen.
        d.run([&] {
            BringWindowToTop(owner_);
            SetActiveWindow(owner_);
        });
        EXPECT_EQ(TopWindow(d), owner_);
        // Another owner and another letter case still reach the same window, so the file name is
        // compared without regard to case.
        Help(d, otherOwner_, "SAMPLE.HLP", HELP_CONTEXT, 2);
        EXPECT_EQ(HelpWindow(d), help);
        EXPECT_EQ(TopWindow(d), help);
        EXPECT_EQ(Text(d, help), "Sample Help - Long topic");
        int helpWindows = 0;
        d.run([&] {
            // Walks all top-level windows, hidden ones included, which a search for visible
            // windows would miss.
            for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w;
                 w = GetWindow(w, GW_HWNDNEXT)) {
                char name[32];
                GetClassName(w, name, sizeof name);
                helpWindows += std::string(name) == "HelpWindow";
            }
        });
        EXPECT_EQ(helpWindows, 1);
        // A topic opened by a request joins the history like a followed link, so Back leads to the
        // earlier one.
        Key(d, "Backspace");
        EXPECT_EQ(Text(d, help), "Sample Help - Welcome");
        d.run([&] { ShowWindow(help, SW_MINIMIZE); });
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 101);
        EXPECT_EQ(d.query([&] { return IsIconic(help); }), FALSE)
            << "a minimised window comes back";
        EXPECT_EQ(Text(d, help), "Sample Help - Contents");
    });
}

TEST_F(HelpWindowTest, HelpQuitClosesTheWindowOnlyAfterItsLastOwner) {
    Run([&](automation::Driver& d) {
        // Quitting without an open window counts as success, so a program may send it on exit
        // without having asked for help.
        EXPECT_EQ(Help(d, owner_, "sample.hlp", HELP_QUIT, 0), TRUE) << "nothing open yet";
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        Help(d, otherOwner_, "sample.hlp", HELP_CONTEXT, 2);
        HWND help = HelpWindow(d);
        EXPECT_EQ(Help(d, owner_, "sample.hlp", HELP_QUIT, 0), TRUE);
        // The other owner has not quit yet, so the window must stay.
        EXPECT_EQ(d.query([&] { return IsWindow(help); }), TRUE);
        EXPECT_EQ(Help(d, otherOwner_, "sample.hlp", HELP_QUIT, 0), TRUE);
        EXPECT_EQ(d.query([&] { return IsWindow(help); }), FALSE);
        EXPECT_EQ(HelpWindow(d), nullptr);
    });
}

TEST_F(HelpWindowTest, AnOwnerDestroyedWithoutQuittingNoLongerHoldsTheWindow) {
    Run([&](automation::Driver& d) {
        Help(d, otherOwner_, "sample.hlp", HELP_CONTEXT, 1);
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        HWND help = HelpWindow(d);
        // The first owner goes without sending HELP_QUIT. If it were still counted, the quit below
        // would leave the window open.
        d.run([&] { DestroyWindow(otherOwner_); });
        Help(d, owner_, "sample.hlp", HELP_QUIT, 0);
        EXPECT_EQ(d.query([&] { return IsWindow(help); }), FALSE);
    });
}

// A reset closes every help window whatever its owners, and the next
// request opens a new one.
TEST_F(HelpWindowTest, AResetDestroysTheOpenWindows) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        // A different file gets a window of its own, so two are registered before the reset.
        Help(d, otherOwner_, "other.hlp", HELP_CONTEXT, 1);
        HWND help = HelpWindow(d);
        ASSERT_NE(help, nullptr);
        ASSERT_EQ(d.query([] { return HelpSubsystem().windows.size(); }).value_or(0), 2u);
        d.run([] { ResetHelpState(); });
        EXPECT_EQ(d.query([&] { return IsWindow(help); }), FALSE);
        // The handle above covers only one of the two windows; finding none at all shows that the
        // other went as well.
        EXPECT_EQ(HelpWindow(d), nullptr);
        EXPECT_TRUE(d.query([] { return HelpSubsystem().windows.empty(); }).value_or(false));
        EXPECT_EQ(Help(d, owner_, "sample.hlp", HELP_CONTEXT, 2), TRUE);
        HWND fresh = HelpWindow(d);
        EXPECT_NE(fresh, nullptr);
        // The new request must create a window and not reuse the destroyed handle.
        EXPECT_NE(fresh, help);
    });
}

TEST_F(HelpWindowTest, EscapeAndTheCloseButtonCloseTheWindow) {
    Run([&](automation::Driver& d) {
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        ASSERT_NE(HelpWindow(d), nullptr);
        Key(d, "Escape");
        EXPECT_EQ(HelpWindow(d), nullptr);
        Help(d, owner_, "sample.hlp", HELP_CONTEXT, 1);
        HWND help = HelpWindow(d);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Text(d, help), "Sample Help - Welcome") << "a new window starts afresh";
        ClickButton(d, help, kCloseCommand);
        EXPECT_EQ(HelpWindow(d), nullptr);
    });
}

TEST_F(HelpWindowTest, AFileTheProgramLacksIsReadFromTheWindowsDirectory) {
    std::filesystem::create_directories(configDir_ + "/tunnelix");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the script asks for it.
    std::ofstream(configDir_ + "/tunnelix/extra.hlp") << "@topic 9 Extra\r\nFrom a file.\r\n";
    Run([&](automation::Driver& d) {
        EXPECT_EQ(Help(d, owner_, "extra.hlp", HELP_CONTEXT, 9), TRUE);
        HWND help = HelpWindow(d);
        // The file holds only the topic title, so the "Extra Help" part comes from the file name
        // without its extension.
        EXPECT_EQ(Text(d, help), "Extra Help - Extra");
        EXPECT_EQ(PaneText(d, help), "Extra\nFrom a file.");
    });
}

TEST_F(HelpWindowTest, AMissingFileFailsAndTheWindowSaysSo) {
    Run([&](automation::Driver& d) {
        // The call reports failure yet still opens a window, so the user sees a reason and the
        // program can react too.
        EXPECT_EQ(Help(d, owner_, "nowhere.hlp", HELP_CONTEXT, 1), FALSE);
        HWND help = HelpWindow(d);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(Text(d, help), "Nowhere Help - Help file not found");
        EXPECT_NE(PaneText(d, help).find("\"nowhere.hlp\" cannot be found"), std::string::npos);
        // A null file name fails as well.
        EXPECT_EQ(Help(d, owner_, nullptr, HELP_CONTEXT, 1), FALSE);
    });
}

}  // namespace
}  // namespace win::help::testing
