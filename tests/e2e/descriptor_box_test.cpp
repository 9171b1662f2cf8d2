// The descriptor box through the whole program (Alt+D): what it says about
// the page and each selected entry, read from its controls and from the
// screen, its caption during a transfer, and the status bar's descriptor
// button that shows while it is open and docks it under the main window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "gopher/item_types.h"
#include "platform/automation/window_query.h"
#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"
#include "tests/e2e/program_session.h"
#include "tests/support/scripted_server.h"
#include "views/view_state.h"

namespace e2e {
namespace {

using testsupport::Script;
using testsupport::ScriptedServer;
using win::automation::FindControl;
using win::automation::FindVisibleDialogById;

// The icon's top left corner in the box's client coordinates. squareOnScreen turns it into a
// screen point before cutting the square out of a screenshot, so a change to the box's layout has
// to be repeated here.
constexpr int kIconLeft = 110;
constexpr int kIconTop = 10;
constexpr int kIconSize = 32;

win::HWND Box() {
    return FindVisibleDialogById(kDescriptorBoxDialog);
}

// What the box shows, as one value. The defaulted comparison takes in the caption, the fields and
// the marker together, so a test that expects a Description fails on a difference in one of them.
struct Description {
    std::string caption, type, typeName, host, port, selector;
    bool gopherPlus;
    bool operator==(const Description&) const = default;
};

// GoogleTest prints a failed comparison through this operator; the bars keep the trailing blanks
// of a type name visible.
std::ostream& operator<<(std::ostream& out, const Description& d) {
    return out << '{' << d.caption << " | " << d.type << " | " << d.typeName << " | " << d.host
               << " | " << d.port << " | " << d.selector << (d.gopherPlus ? " | +}" : "}");
}

// Takes the box as it stands at the call, so the box has to be open: the handle from Box() is used
// without a null check.
Description Described() {
    win::HWND box = Box();
    auto text = [box](int id) { return win::automation::WindowText(FindControl(box, id)); };
    // The values fill the members by position. As most of them are strings, a changed order here
    // or in Description would still compile and put texts under the wrong names.
    return {win::automation::WindowText(box),
            text(kDescriptorTypeField),
            text(kDescriptorTypeNameField),
            text(kDescriptorHostField),
            text(kDescriptorPortField),
            text(kDescriptorSelectorField),
            win::IsWindowVisible(FindControl(box, kDescriptorGopherPlusMarker)) != 0};
}

bool DescriptorBoxChecked() {
    return (win::GetMenuState(win::GetMenu(Shell.MainWindow), kCmdDescriptorBox,
                              win::MF_BYCOMMAND) &
            win::MF_CHECKED) != 0;
}

win::RECT WindowRect(win::HWND window) {
    win::RECT r{};
    win::GetWindowRect(window, &r);
    return r;
}

// Where a box docked under mainWindow goes: centred, its top on the bottom.
win::POINT DockedUnder(const win::RECT& mainWindow, const win::RECT& box) {
    // The two widths are halved separately, and that decides the pixel for odd sizes. With a main
    // window from 100 to 700 and a box 401 wide, this gives 300 - 200 + 100 = 200; halving the
    // difference of 199 at once would give 199.
    return {(mainWindow.right - mainWindow.left) / 2 + (box.left - box.right) / 2 + mainWindow.left,
            mainWindow.bottom};
}

// The descriptor button's square on the screen.
win::RECT DescriptorButtonOnScreen() {
    // The button's corner is kept in the status bar's client coordinates. ClientToScreen rewrites
    // the point it is given, so it works on a copy and View stays unchanged.
    win::POINT corner = View.DescriptorButton;
    win::ClientToScreen(Shell.StatusBarWindow, &corner);
    return {corner.x, corner.y, corner.x + kIconSize, corner.y + kIconSize};
}

// The icon as the box paints it: on the window colour, 32 x 32.
std::vector<std::uint32_t> IconPixels(int icon) {
    win::HDC screen = win::GetDC(nullptr);
    win::HDC dc = win::CreateCompatibleDC(screen);
    // Made compatible with the screen and not with dc: a new memory context holds a one-pixel
    // monochrome bitmap, and a bitmap made to match it would have no colours.
    win::HBITMAP bitmap = win::CreateCompatibleBitmap(screen, kIconSize, kIconSize);
    win::HGDIOBJ previous = win::SelectObject(dc, bitmap);
    const win::RECT square{0, 0, kIconSize, kIconSize};
    // The ground has to be painted before the icon, as the icon's transparent parts let it show
    // through and those pixels are compared too.
    win::HBRUSH window = win::CreateSolidBrush(win::GetSysColor(win::COLOR_WINDOW));
    win::FillRect(dc, &square, window);
    win::HICON image =
        win::LoadIcon(ProgramInstance(), win::MAKEINTRESOURCE(static_cast<win::WORD>(icon)));
    win::DrawIcon(dc, 0, 0, image);
    std::vector<std::uint32_t> pixels;
    // Row by row from the top, left to right, the order PixelsOf uses as well; the two vectors can
    // be compared only while both loops agree.
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            // A COLORREF holds red in its lowest byte, while the pixels of a Surface are compared
            // with red in the highest of the three. Orange, with red 255, green 128 and blue 0,
            // comes as 0x0080FF and is stored as 0xFF8000.
            const win::COLORREF c = win::GetPixel(dc, x, y);
            pixels.push_back((static_cast<std::uint32_t>(win::GetRValue(c)) << 16) |
                             (static_cast<std::uint32_t>(win::GetGValue(c)) << 8) |
                             win::GetBValue(c));
        }
    }
    win::DestroyIcon(image);
    win::DeleteObject(window);
    // The first bitmap goes back into the context before ours is deleted, since GDI does not
    // delete a bitmap that is still selected.
    win::SelectObject(dc, previous);
    win::DeleteObject(bitmap);
    win::DeleteDC(dc);
    win::ReleaseDC(nullptr, screen);
    return pixels;
}

// Cuts the 32 x 32 square at (left, top) out of a screenshot, 1024 values in the order IconPixels
// produces. Nothing is clipped here, so the square has to lie wholly inside the picture.
std::vector<std::uint32_t> PixelsOf(const win::Surface& shot, int left, int top) {
    std::vector<std::uint32_t> pixels;
    for (int y = top; y < top + kIconSize; ++y) {
        for (int x = left; x < left + kIconSize; ++x)
            pixels.push_back(shot.at(x, y));
    }
    return pixels;
}

// A test gives the server its menu with serve, starts the program with commandLine, and calls
// openBox inside the session. The menu has to be set before the program runs, because the start
// page is fetched at once.
class DescriptorBoxTest : public ProgramTest {
  protected:
    void serve(const std::string& menu) { server_.setScript(Script().readRequest().send(menu)); }
    std::string commandLine() const {
        // The -S selector is what the box later shows for the page itself, so "/top" here and in
        // the first test's expected Description belong together.
        return "-NHome -S/top -H127.0.0.1 -P" + std::to_string(server_.port());
    }
    void openBox(Driver& d) {
        // Waiting for the caption first makes sure the page has arrived, so that the box opens on
        // a loaded page. ASSERT_TRUE needs a function that returns void, hence no result here.
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Alt+D");
        ASSERT_TRUE(d.waitUntil([] { return Box() != nullptr; }, kProgramWaitMs));
    }
    std::vector<std::uint32_t> squareOnScreen(Driver& d, const std::string& name) {
        // The corner is asked for at each call, since the box's place on the screen is not fixed.
        const win::POINT corner = *d.query([] {
            win::POINT p{kIconLeft, kIconTop};
            win::ClientToScreen(Box(), &p);
            return p;
        });
        return PixelsOf(screenshot(d, name), corner.x, corner.y);
    }

    // Starts with an empty script because the menus name this server's port, which is known only
    // once the server exists; serve replaces the script afterwards.
    ScriptedServer server_{Script()};
};

TEST_F(DescriptorBoxTest, WithNothingSelectedTheBoxDescribesThePageAndTheButtonShowsWhileOpen) {
    serve(MenuLine('0', "Readme", "/readme", server_.port()) + ".\r\n");
    runProgram(commandLine(), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        const win::RECT button = *d.query(DescriptorButtonOnScreen);
        // The square as it looks without the button, taken before the box is opened. The two later
        // screenshots are measured against it.
        const auto closed = PixelsOf(screenshot(d, "closed"), button.left, button.top);
        openBox(d);
        EXPECT_EQ(d.query(Described),
                  (Description{"Home", "1", "Directory or Server       ", "127.0.0.1",
                               std::to_string(server_.port()), "/top", false}));
        // Type names are padded with blanks to 26 characters: "Directory or Server" has 19, so 7
        // blanks follow. The expected texts in these tests carry the same padding.
        EXPECT_EQ(std::string(ItemTypeTable[1].name).size(), 26u);
        EXPECT_EQ(squareOnScreen(d, "page"), d.query([] { return IconPixels(kDirectoryIcon); }));
        EXPECT_TRUE(*d.query(DescriptorBoxChecked));
        EXPECT_EQ(d.query([] { return win::GetActiveWindow() == Shell.MainWindow; }), true)
            << "the keys stay with the list";
        EXPECT_EQ(d.query([] { return Shell.DescriptorBox == Box(); }), true);
        const auto placed = d.query([] {
            const win::RECT box = WindowRect(Box());
            const win::POINT docked = DockedUnder(WindowRect(Shell.MainWindow), box);
            return box.left == docked.x && box.top == docked.y;
        });
        EXPECT_EQ(placed, true) << "centred under the main window";
        EXPECT_NE(PixelsOf(screenshot(d, "open"), button.left, button.top), closed)
            << "the descriptor button shows while the box is open";

        // The same key closes the box. Both the window and the handle kept in Shell have to be
        // gone, and the menu item loses its check mark.
        Press(d, "Alt+D");
        EXPECT_TRUE(*d.query([] { return Box() == nullptr && Shell.DescriptorBox == nullptr; }));
        EXPECT_FALSE(*d.query(DescriptorBoxChecked));
        EXPECT_EQ(PixelsOf(screenshot(d, "closed-again"), button.left, button.top), closed)
            << "and goes with it";
    });
}

// Each entry in turn, as Down selects it: the marker shows for a Gopher+
// entry only, ports read as unsigned numbers, and a type in no row of the
// table is named and drawn as the "Unsupported type" row.
TEST_F(DescriptorBoxTest, TheBoxDescribesEachSelectedEntry) {
    const std::string port = std::to_string(server_.port());
    // The first line is written out because of its fifth field, the "+" that marks a Gopher+ item;
    // the lines from MenuLine come without it.
    serve("0Plus\t/plus\t127.0.0.1\t" + port + "\t+\r\n" +
          MenuLine('0', "Plain", "/plain", server_.port()) + MenuLine('9', "Zero", "/zero", 0) +
          MenuLine('I', "High", "/high", 65000) + MenuLine('x', "Weird", "/weird", server_.port()) +
          ".\r\n");
    // In menu order, as the loop below moves down one row at a time. Port 65000 would read as -536
    // if it were taken as a signed 16-bit number, and "x" stays the type shown although the name
    // comes from another row.
    const std::vector<Description> expected = {
        {"Plus", "0", "Text File                 ", "127.0.0.1", port, "/plus", true},
        {"Plain", "0", "Text File                 ", "127.0.0.1", port, "/plain", false},
        {"Zero", "9", "Straight Binary           ", "127.0.0.1", "0", "/zero", false},
        {"High", "I", "Binary Image (picture)    ", "127.0.0.1", "65000", "/high", false},
        {"Weird", "x", "Unsupported type          ", "127.0.0.1", port, "/weird", false},
    };
    runProgram(commandLine(), [&](Driver& d) {
        openBox(d);
        // Nothing is selected when the box opens, so the first Down lands on the first entry.
        for (const Description& entry : expected) {
            Press(d, "Down");
            EXPECT_EQ(d.query(Described), entry);
        }
        EXPECT_EQ(squareOnScreen(d, "weird"), d.query([] { return IconPixels(kUnsupportedIcon); }))
            << "the unsupported type's icon";
        // Back to the first entry, to see that the icon is drawn anew when the selection changes
        // after an unsupported type.
        Press(d, "Home");
        EXPECT_EQ(squareOnScreen(d, "plus"), d.query([] { return IconPixels(kTextFileIcon); }));
    });
}

TEST_F(DescriptorBoxTest, DuringATransferTheCaptionReadsNoSelectionAndTheFieldsStay) {
    // A second server that takes the request and then holds back its answer, so the transfer is
    // still open while the box is read.
    ScriptedServer stalled{Script().readRequest().stall()};
    serve(MenuLine('1', "Slow", "/slow", stalled.port()) + ".\r\n");
    runProgram(commandLine(), [&](Driver& d) {
        openBox(d);
        Press(d, "Down");
        // The box just before the transfer. What is expected during it is this copy with another
        // caption, so a field that changed or went blank would fail the comparison.
        const auto slow = d.query(Described);
        ASSERT_TRUE(slow);
        EXPECT_EQ(slow->caption, "Slow");
        Press(d, "Enter");
        // Once the server has a connection the transfer is under way; reading the box earlier
        // could still find the old caption.
        ASSERT_TRUE(stalled.waitForConnections(1, std::chrono::milliseconds(kProgramWaitMs)));
        Description during = *slow;
        during.caption = "(No Selection)";
        EXPECT_EQ(d.query(Described), during);
        Press(d, "Alt+.");
        ASSERT_TRUE(d.waitUntil([] { return Shell.Busy == 0; }, kProgramWaitMs));
        // A wait of its own, since Busy may be back at 0 before the box has been painted again.
        EXPECT_TRUE(d.waitUntil(
            [] { return win::automation::WindowText(Box()) != "(No Selection)"; }, kProgramWaitMs))
            << "the end of the transaction repaints the box";
    });
}

TEST_F(DescriptorBoxTest, TheDescriptorButtonDocksTheBoxCentredUnderTheMovedMainWindow) {
    serve(MenuLine('0', "Readme", "/readme", server_.port()) + ".\r\n");
    runProgram(commandLine(), [&](Driver& d) {
        openBox(d);
        const win::RECT before = *d.query([] { return WindowRect(Box()); });
        const win::RECT main = *d.query([] { return WindowRect(Shell.MainWindow); });
        // Ten pixels below the window's top edge lies in the title bar, where a drag moves the
        // window.
        const int captionY = main.top + 10;
        d.drag((main.left + main.right) / 2, captionY, (main.left + main.right) / 2 + 37,
               captionY + 21);
        const win::RECT moved = *d.query([] { return WindowRect(Shell.MainWindow); });
        // The later positions mean something only if the window really moved, by the 37 pixels of
        // the drag.
        ASSERT_EQ(moved.left, main.left + 37);
        EXPECT_EQ(d.query([] { return WindowRect(Box()).top; }), before.top)
            << "the box does not follow the main window";
        const win::RECT button = *d.query(DescriptorButtonOnScreen);
        d.click(button.left + 8, button.top + 8);
        const auto docked = d.query([] { return WindowRect(Box()); });
        ASSERT_TRUE(docked);
        // Worked out from the box's size after docking, so a wrong size does not disturb the
        // position checks and is caught by the size check below.
        const win::POINT expected = DockedUnder(moved, *docked);
        EXPECT_EQ(docked->left, expected.x);
        EXPECT_EQ(docked->top, moved.bottom);
        EXPECT_EQ(docked->right - docked->left, before.right - before.left) << "size kept";
        EXPECT_EQ(d.query([] { return win::GetFocus() == Shell.MainWindow; }), true);
    });
}

// Enter and Escape reach the box as commands, which it ignores; only the
// help icon acts.
TEST_F(DescriptorBoxTest, EnterAndEscapeLeaveTheBoxOpenAndItsHelpIconOpensItsTopic) {
    serve(MenuLine('0', "Readme", "/readme", server_.port()) + ".\r\n");
    runProgram(commandLine(), [&](Driver& d) {
        openBox(d);
        // Opening the box leaves the main window active, so Escape and Enter would go there. A
        // click on a field makes the box the active window first.
        const auto host =
            d.query([] { return WindowRect(FindControl(Box(), kDescriptorHostField)); });
        ASSERT_TRUE(host);
        d.click(host->left + 8, host->top + 4);
        ASSERT_EQ(d.query([] { return win::GetActiveWindow() == Box(); }), true);
        Press(d, "Escape");
        Press(d, "Enter");
        EXPECT_TRUE(*d.query([] { return Box() != nullptr && Shell.DescriptorBox == Box(); }));
        EXPECT_EQ(d.query(Described)->caption, "Home");
        const auto icon = d.query([] { return WindowRect(FindControl(Box(), kHelpButtonId)); });
        ASSERT_TRUE(icon);
        d.click(icon->left + 8, icon->top + 8);
        EXPECT_TRUE(d.waitUntil(
            [] {
                return win::automation::FindVisibleWindowByCaption(
                           "Tunnelix Help - Descriptor box") != nullptr;
            },
            kProgramWaitMs));
    });
}

}  // namespace
}  // namespace e2e
