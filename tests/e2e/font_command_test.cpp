// Command 313 through the whole program: the font dialog starts from the
// view font, a choice repaints the list in it at once, close saves it and the
// next start shows the list in it again; Cancel changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/automation/window_query.h"
#include "platform/commdlg/choose_font.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/support/scripted_server.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::FindVisibleDialogById;

// What the main window's client area shows, pixel by pixel.
std::vector<win::COLORREF> ClientPixels() {
    // A client rectangle starts at 0,0, so right and bottom serve as width and height. Pixels are
    // collected row by row from the top, which lets two snapshots of a window of unchanged size be
    // compared with a plain vector comparison.
    win::RECT client;
    win::GetClientRect(Shell.MainWindow, &client);
    win::HDC dc = win::GetDC(Shell.MainWindow);
    std::vector<win::COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(win::GetPixel(dc, x, y));
    }
    win::ReleaseDC(Shell.MainWindow, dc);
    return pixels;
}

// The three values that the settings file keeps. Both the live font object and the pending
// settings are reduced to this form, so a test can hold them against the same expected value.
struct ViewFont {
    std::string face;
    int height;
    int weight;
    bool operator==(const ViewFont&) const = default;
};

// Lets gtest print face, height and weight when a comparison fails, instead of the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const ViewFont& f) {
    return out << '{' << f.face << ", " << f.height << ", " << f.weight << '}';
}

// The font the view paints with, and the settings that will be saved.
ViewFont FontInUse() {
    win::LOGFONT font;
    // Asks the font object itself for its description, so the result shows what the view was
    // really given, even if the settings fields say something else.
    win::GetObject(Settings.ViewFont, sizeof font, &font);
    return {font.lfFaceName, font.lfHeight, font.lfWeight};
}

// Reads the settings fields, not the font object. Tests check this next to FontInUse because a
// choice has to change both: one for the painting now, the other for the file written at close.
ViewFont FontToSave() {
    return {std::string(Settings.Font.view()), Settings.FontHeight, Settings.FontWeight};
}

class FontCommandTest : public ProgramTest {
  protected:
    // The server answers one start with its menu.
    std::string commandLine() {
        // Besides building the arguments this arms the server, so it must be called anew for each
        // runProgram. As an argument of that call it is evaluated before the program starts, and
        // the menu is ready for the first request.
        server_.setScript(Script().readRequest().send(
            MenuLine('1', "Docs and Papers", "1/docs", server_.port()) +
            MenuLine('0', "A Text About Gophers", "0/text", server_.port()) + ".\r\n"));
        return "-NHome -H127.0.0.1 -P" + std::to_string(server_.port());
    }

    // Options > Font...: the pop-up opened from the keyboard, the entry clicked.
    win::HWND openFontDialog(Driver& d) {
        ClickMenuEntry(d, "Alt+O", kOptionsMenu, 1);
        return win::automation::testing::WaitForDialogTemplate(d, win::FORMATDLGORD31);
    }
    // Finds the entry by its text and clicks on it like a user. Setting the selection by message
    // would not do, as a list box sends its parent no selection notice for that.
    void pick(Driver& d, win::HWND dialog, int id, const char* text) {
        win::HWND list = *d.query([&] { return win::GetDlgItem(dialog, id); });
        // A start index of -1 searches the list from its top. The match covers the whole text, so
        // "Bold" does not stop at "Bold Italic".
        const int index = *d.query([&] {
            return static_cast<int>(win::SendMessage(list, win::LB_FINDSTRINGEXACT,
                                                     static_cast<win::WPARAM>(-1),
                                                     reinterpret_cast<win::LPARAM>(text)));
        });
        const win::POINT at = win::automation::testing::ListEntryPoint(d, list, index);
        // A negative x means there is no point to click; && then skips the click and the check
        // fails with the entry's text.
        EXPECT_TRUE(at.x >= 0 && d.click(at.x, at.y)) << text;
    }
    std::string selected(Driver& d, win::HWND dialog, int id) {
        return *d.query([&] {
            // Zeroed first, so the result is an empty string if the list writes no text.
            char text[64] = {};
            win::HWND list = win::GetDlgItem(dialog, id);
            const win::LRESULT index = win::SendMessage(list, win::LB_GETCURSEL, 0, 0);
            win::SendMessage(list, win::LB_GETTEXT, static_cast<win::WPARAM>(index),
                             reinterpret_cast<win::LPARAM>(text));
            return std::string(text);
        });
    }
    // The caption alone does not show that painting is over. Waiting for idle as well keeps a
    // half-drawn list out of the pixel snapshots that tests take next.
    void waitForHome(Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        ASSERT_TRUE(d.waitIdle());
    }

    ScriptedServer server_{Script()};
};

TEST_F(FontCommandTest, AChosenFontShowsAtOnceIsSavedAtCloseAndRestoredAtTheNextStart) {
    // At 96 dots per inch 16 points are 16 * 96 / 72 = 21.33 pixels, rounded to 21. The minus sign
    // marks a character height rather than a cell height, and 700 is the weight of Bold.
    const ViewFont chosen{"Courier", -21, 700};
    // Declared outside the first run because the second run compares its own pixels with it.
    std::vector<win::COLORREF> shownAfterChoice;
    runProgram(commandLine(), [&](Driver& d) {
        waitForHome(d);
        const std::vector<win::COLORREF> before = *d.query(ClientPixels);
        EXPECT_EQ(d.query(FontInUse), (ViewFont{"System", -17, 400}));
        win::HWND dialog = openFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(selected(d, dialog, win::cfFaces), "System") << "the view font, not the list's";
        pick(d, dialog, win::cfFaces, "Courier");
        pick(d, dialog, win::cfStyles, "Bold");
        pick(d, dialog, win::cfSizes, "16");
        Press(d, "Enter");
        // The dialog has to be gone and the program idle before the font and the pixels are read;
        // otherwise the snapshot could be taken before the list is repainted.
        ASSERT_TRUE(d.waitUntil([] { return !FindVisibleDialogById(win::FORMATDLGORD31); },
                                kProgramWaitMs));
        ASSERT_TRUE(d.waitIdle());
        EXPECT_EQ(d.query(FontInUse), chosen);
        EXPECT_EQ(d.query(FontToSave), chosen);
        shownAfterChoice = *d.query(ClientPixels);
        EXPECT_NE(shownAfterChoice, before) << "the list is painted in the new font at once";
        d.requestClose();
    });
    // Read after runProgram has returned, since the settings are written at close. The newline in
    // the searched texts pins the whole value: "Font=Courier\n" does not match a face that merely
    // begins with Courier.
    const std::string saved = settingsOnDisk();
    EXPECT_NE(saved.find("Font=Courier\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("FontHeight=-21\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("FontWeight=700\n"), std::string::npos) << saved;

    runProgram(commandLine(), [&](Driver& d) {
        waitForHome(d);
        EXPECT_EQ(d.query(FontInUse), chosen);
        EXPECT_EQ(*d.query(ClientPixels), shownAfterChoice) << "the same list in the same font";
        win::HWND dialog = openFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(selected(d, dialog, win::cfFaces), "Courier");
        EXPECT_EQ(selected(d, dialog, win::cfStyles), "Bold");
        // The size is worked back from the saved height: 21 * 72 / 96 = 15.75 points, which rounds
        // to the 16 picked in the first run.
        EXPECT_EQ(selected(d, dialog, win::cfSizes), "16");
        Press(d, "Escape");
        d.requestClose();
    });
}

TEST_F(FontCommandTest, CancelKeepsTheFontAndTheSettings) {
    // Written before the start, so the program begins with a font other than its default and a
    // fall back to the default would be noticed.
    writeSettings("[Defaults]\nFont=Times New Roman\nFontHeight=-19\nFontWeight=400\n");
    runProgram(commandLine(), [&](Driver& d) {
        waitForHome(d);
        const std::vector<win::COLORREF> before = *d.query(ClientPixels);
        win::HWND dialog = openFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(selected(d, dialog, win::cfFaces), "Times New Roman");
        // 19 pixels are 19 * 72 / 96 = 14.25 points, shown as 14.
        EXPECT_EQ(selected(d, dialog, win::cfSizes), "14");
        // Face and size are both changed first, so that Escape has a real choice to discard.
        pick(d, dialog, win::cfFaces, "Courier");
        pick(d, dialog, win::cfSizes, "36");
        Press(d, "Escape");
        ASSERT_TRUE(d.waitUntil([] { return !FindVisibleDialogById(win::FORMATDLGORD31); },
                                kProgramWaitMs));
        ASSERT_TRUE(d.waitIdle());
        EXPECT_EQ(d.query(FontInUse), (ViewFont{"Times New Roman", -19, 400}));
        EXPECT_EQ(d.query(FontToSave), (ViewFont{"Times New Roman", -19, 400}));
        EXPECT_EQ(*d.query(ClientPixels), before);
        d.requestClose();
    });
    EXPECT_NE(settingsOnDisk().find("Font=Times New Roman\nFontHeight=-19\nFontWeight=400\n"),
              std::string::npos)
        << settingsOnDisk();
}

// Italic, underline and strike-out last the run; the file keeps face, height
// and weight only.
TEST_F(FontCommandTest, EffectsAndItalicLastTheRunButAreNotSaved) {
    // Returned as int because the fields are bytes, which gtest would print as characters in a
    // failure message.
    const auto effects = [] {
        win::LOGFONT font;
        win::GetObject(Settings.ViewFont, sizeof font, &font);
        return std::vector<int>{font.lfItalic, font.lfUnderline, font.lfStrikeOut};
    };
    runProgram(commandLine(), [&](Driver& d) {
        waitForHome(d);
        win::HWND dialog = openFontDialog(d);
        ASSERT_NE(dialog, nullptr);
        pick(d, dialog, win::cfStyles, "Bold Italic");
        win::automation::testing::ClickItem(d, dialog, win::cfUnderline);
        win::automation::testing::ClickItem(d, dialog, win::cfStrikeOut);
        Press(d, "Enter");
        ASSERT_TRUE(d.waitUntil([] { return !FindVisibleDialogById(win::FORMATDLGORD31); },
                                kProgramWaitMs));
        EXPECT_EQ(d.query(effects), (std::vector<int>{1, 1, 1}));
        d.requestClose();
    });
    const std::string saved = settingsOnDisk();
    EXPECT_NE(saved.find("FontWeight=700\n"), std::string::npos) << saved;
    runProgram(commandLine(), [&](Driver& d) {
        waitForHome(d);
        EXPECT_EQ(d.query(effects), (std::vector<int>{0, 0, 0}));
        // The weight comes back from the file as 700 while italic is gone, so a Bold Italic choice
        // restarts as plain Bold. Face and height were not touched and keep their starting values.
        EXPECT_EQ(d.query(FontInUse), (ViewFont{"System", -17, 700}));
        d.requestClose();
    });
}

}  // namespace
}  // namespace e2e
