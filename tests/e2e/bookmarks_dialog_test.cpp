// The Book Marks dialog through the whole program (Alt+L): the buttons'
// states event by event, adding, modifying, deleting and moving on the
// working copy, and what "&OK", "&Cancel" and "&Go To" leave in the
// Bookmarks pop-up, in the bookmark file and on the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_state.h"
#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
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

// One bookmark as writeBookmarks puts it into the file. There is no host here because each one
// gets 127.0.0.1.
struct Mark {
    std::string name;
    char type;
    std::string selector;
    int port;
};

// Enabled states, in the order of the dialog's state table.
struct Buttons {
    // The tests fill this by position, so the order here, in ButtonStates and in each expected
    // value must stay the same. Cancel and Help are not included; the empty-list test checks those
    // two by themselves.
    bool ok, goTo, add, modify, remove, moveUp, moveDown;
    bool operator==(const Buttons&) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it the message would show
// raw bytes instead of named buttons.
std::ostream& operator<<(std::ostream& out, const Buttons& b) {
    return out << "{OK " << b.ok << ", Go To " << b.goTo << ", Add " << b.add << ", Modify "
               << b.modify << ", Delete " << b.remove << ", Up " << b.moveUp << ", Down "
               << b.moveDown << '}';
}

// What the fields show, as text, the port included. A default-made value is five empty strings,
// which is what the dialog shows before any bookmark has been selected. The type is the box's
// padded text, trailing spaces and all.
struct Details {
    std::string name, type, host, port, selector;
    bool operator==(const Details&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Details& d) {
    return out << '{' << d.name << " | " << d.type << " | " << d.host << " | " << d.port << " | "
               << d.selector << '}';
}

// Looked up afresh on each call, so it is null before the dialog opens and after it closes, and
// the waits rely on that. This helper and the readers below go straight to the windows, so the
// tests call them from inside the driver's query, run or waitUntil.
win::HWND Dialog() {
    return FindVisibleDialogById(kBookmarksDialog);
}

bool Enabled(int id) {
    return win::IsWindowEnabled(FindControl(Dialog(), id)) != 0;
}

// Listed in the member order of Buttons, which the braces depend on.
Buttons ButtonStates() {
    return {Enabled(win::IDOK),      Enabled(kGoToButton),   Enabled(kAddButton),
            Enabled(kModifyButton),  Enabled(kDeleteButton), Enabled(kMoveUpButton),
            Enabled(kMoveDownButton)};
}

std::string Text(int id) {
    return win::automation::WindowText(FindControl(Dialog(), id));
}

// Reads the controls and not the bookmark behind them, so text that was typed but never stored
// shows up here as well.
Details ShownDetails() {
    return {Text(kBookmarkNameField), Text(kBookmarkTypeBox), Text(kBookmarkHostField),
            Text(kBookmarkPortField), Text(kBookmarkSelectorField)};
}

// The read-only style belongs to edit fields. The type box has no such bit to read, so
// TypeBoxState is used for it instead.
bool ReadOnly(int id) {
    return (win::GetWindowLong(FindControl(Dialog(), id), win::GWL_STYLE) & win::ES_READONLY) != 0;
}

// True only when all four fields are locked. A false result therefore says that at least one can
// be edited, not that all of them can.
bool DetailsReadOnly() {
    return ReadOnly(kBookmarkNameField) && ReadOnly(kBookmarkHostField) &&
           ReadOnly(kBookmarkPortField) && ReadOnly(kBookmarkSelectorField);
}

// A list that cannot be read gives the same empty vector as a list without lines.
std::vector<std::string> Lines() {
    return win::automation::ListItems(FindControl(Dialog(), kBookmarkListBox))
        .value_or(std::vector<std::string>{});
}

// The type box's selection and whether its list is down.
std::pair<int, bool> TypeBoxState() {
    // Both halves are needed to tell whether the box reacts: in a locked box a click leaves the
    // list up and a key leaves the row alone.
    win::HWND box = FindControl(Dialog(), kBookmarkTypeBox);
    return {static_cast<int>(win::SendMessage(box, win::CB_GETCURSEL, 0, 0)),
            win::SendMessage(box, win::CB_GETDROPPEDSTATE, 0, 0) != 0};
}

// -1 is a list with no line highlighted. -2 stands for a selection that could not be read, so the
// two cannot be mistaken for each other.
int Highlighted() {
    return win::automation::Selection(FindControl(Dialog(), kBookmarkListBox)).value_or(-2);
}

// The id is compared along with the text, so an entry with the right name but the wrong command
// fails the test.
struct MenuEntry {
    std::string text;
    win::UINT id;
    bool operator==(const MenuEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuEntry& e) {
    return out << '{' << e.text << ", " << e.id << '}';
}

// Every entry of the Bookmarks pop-up, the three fixed ones included.
std::vector<MenuEntry> BookmarksPopupEntries() {
    win::HMENU popup = win::GetSubMenu(win::GetMenu(Shell.MainWindow), kBookmarksMenu);
    std::vector<MenuEntry> entries;
    for (int position = 0; position < win::GetMenuItemCount(popup); ++position) {
        // The longest name stored is 99 characters, so 128 bytes hold it with its terminating
        // zero.
        char text[128] = {};
        // Entries are read by position because the separator has no command id of its own to be
        // found by. It comes back as empty text with id 0.
        win::GetMenuString(popup, static_cast<win::UINT>(position), text, sizeof text,
                           win::MF_BYPOSITION);
        entries.push_back({text, win::GetMenuItemID(popup, position)});
    }
    return entries;
}

// The whole pop-up expected for these names: Add, List and the separator, then the bookmarks in
// order.
std::vector<MenuEntry> WithFixedEntries(const std::vector<std::string>& names) {
    std::vector<MenuEntry> entries{
        {"&Add\tAlt+A", kCmdAddBookmark}, {"&List...\tAlt+L", kCmdBookmarkList}, {"", 0}};
    // Bookmark ids start at 4, so "One", "Two" and "Three" get 4, 5 and 6. After a move the ids
    // must follow the new order and not stay with the names.
    for (std::size_t k = 0; k < names.size(); ++k)
        entries.push_back({names[k], static_cast<win::UINT>(k + 4)});
    return entries;
}

std::vector<std::string> BookmarkNames() {
    std::vector<std::string> names;
    // The walk starts at the second node, as the first one stands for no bookmark. No list at all
    // gives no names.
    for (const GopherItem* b = Shell.BookmarkList ? Shell.BookmarkList->next : nullptr; b;
         b = b->next)
        names.emplace_back(b->display().view());
    return names;
}

// Tests write the bookmark file first, then run the program and work the dialog mostly with real
// clicks and keys, so a disabled or locked control is tried the way a user would try it. The file
// is read back only after the program has ended.
class BookmarksDialogTest : public ProgramTest {
  protected:
    void writeBookmarks(const std::vector<Mark>& marks) const {
        std::string text = "[BookMarks]\nTotal=" + std::to_string(marks.size()) + "\n";
        for (std::size_t n = 0; n < marks.size(); ++n) {
            const std::string k = std::to_string(n);
            text += "Bookmark" + k + "=" + marks[n].name + "\nType" + k + "=" +
                    std::string(1, marks[n].type) + "\nSelector" + k + "=" + marks[n].selector +
                    "\nAddress" + k + "=127.0.0.1\nPort" + k + "=" + std::to_string(marks[n].port) +
                    "\n";
        }
        ScratchDirectory::Write(scratch_.inConfig(kBookmarkFile), text);
    }
    // The three differ in name, type, selector and port, so details taken from the wrong bookmark
    // cannot pass for the right ones.
    void writeThree() const {
        writeBookmarks({{"One", '1', "/one", 7001},
                        {"Two", '0', "/two", 7002},
                        {"Three", '7', "/three", 7003}});
    }
    std::string bookmarkFile() const {
        return ScratchDirectory::Read(scratch_.inConfig(kBookmarkFile));
    }

    void openDialog(Driver& d) {
        Press(d, "Alt+L");
        // A fatal assertion leaves only this helper; the test that called it carries on with its
        // next step. The same holds for click and selectLine.
        ASSERT_TRUE(d.waitUntil([] { return Dialog() != nullptr; }, kProgramWaitMs));
    }
    void clickAt(Driver& d, const win::RECT& r) {
        d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Finds the control's rectangle on the screen and clicks its middle. A rectangle without width
    // fails here with the control's id, before a click could land somewhere else.
    void click(Driver& d, int id) {
        const auto rect = d.query([id] {
            win::RECT r{};
            win::GetWindowRect(FindControl(Dialog(), id), &r);
            return r;
        });
        ASSERT_TRUE(rect && rect->right > rect->left) << "control " << id;
        clickAt(d, *rect);
    }
    // Clicks a list line, counted from 0, as a user would, so the dialog reacts to the selection
    // itself.
    void selectLine(Driver& d, int line) {
        const auto rect = d.query([line] {
            win::HWND list = FindControl(Dialog(), kBookmarkListBox);
            win::RECT r{};
            // The item rectangle is relative to the list's client area, while the click needs
            // screen coordinates, so both corners are converted below. If the message fills
            // nothing in, the corners coincide and the height check fails.
            win::SendMessage(list, win::LB_GETITEMRECT, static_cast<win::WPARAM>(line),
                             reinterpret_cast<win::LPARAM>(&r));
            win::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            win::ClientToScreen(list, &corners[0]);
            win::ClientToScreen(list, &corners[1]);
            return win::RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        });
        ASSERT_TRUE(rect && rect->bottom > rect->top) << "line " << line;
        clickAt(d, *rect);
    }
    // Clicks into the field and types text over what it holds.
    void retype(Driver& d, int id, const std::string& text) {
        // The click gives the field the focus. Home and Shift+End then select the whole text, so
        // the first character typed replaces it.
        click(d, id);
        Press(d, "Home");
        Press(d, "Shift+End");
        EXPECT_TRUE(d.type(text));
    }
    // Both presses of "&Add", with a name typed between them.
    void addBookmark(Driver& d, const std::string& name) {
        // The first press unlocks the fields and the second stores them. Only the name is typed in
        // between, so type, host, port and selector are those of the bookmark shown before.
        click(d, kAddButton);
        retype(d, kBookmarkNameField, name);
        click(d, kAddButton);
    }
    void chooseType(Driver& d, int row) {
        // Sets the row by message, so the list need not be opened. Rows count from 0: row 10 is
        // the GIF type, stored as 'g'.
        d.run([row] {
            win::HWND box = FindControl(Dialog(), kBookmarkTypeBox);
            win::SendMessage(box, win::CB_SETCURSEL, static_cast<win::WPARAM>(row), 0);
        });
    }
    void expectClosed(Driver& d) {
        EXPECT_TRUE(d.waitUntil([] { return Dialog() == nullptr; }, kProgramWaitMs));
    }
};

TEST_F(BookmarksDialogTest, AnEmptyListOffersOnlyOkCancelAddAndHelpAndOkSavesACountOfZero) {
    runProgram("", [&](Driver& d) {
        openDialog(d);
        EXPECT_EQ(d.query(Lines), std::vector<std::string>{});
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}));
        EXPECT_TRUE(
            *d.query([] { return Enabled(win::IDCANCEL) && Enabled(kBookmarksHelpButton); }));
        // No bookmark means five empty fields, the type box among them.
        EXPECT_EQ(d.query(ShownDetails), (Details{}));
        EXPECT_TRUE(*d.query(DetailsReadOnly));
        EXPECT_EQ(
            d.query([] { return win::GetFocus() == FindControl(Dialog(), kBookmarkListBox); }),
            true)
            << "the focus starts in the list";
        EXPECT_EQ(d.query([] { return win::automation::WindowText(Dialog()); }),
                  std::string("Book Marks"));
        click(d, win::IDOK);
        expectClosed(d);
        EXPECT_EQ(d.query(BookmarksPopupEntries), WithFixedEntries({}));
    });
    // No bookmark file was written for this test, so the count of zero comes from the dialog's OK.
    EXPECT_NE(bookmarkFile().find("Total=0\n"), std::string::npos) << bookmarkFile();
}

// Each row of the dialog's state table, read from the buttons after the event.
TEST_F(BookmarksDialogTest, TheButtonsFollowTheStateTableEventByEvent) {
    writeThree();
    runProgram("", [&](Driver& d) {
        openDialog(d);
        // Three bookmarks are listed but none is highlighted yet, so the buttons are the same as
        // for an empty list.
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}))
            << "opening";
        selectLine(d, 1);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, true, true, true, true, true, true}))
            << "a selection";
        EXPECT_EQ(d.query(ShownDetails),
                  (Details{"Two", "Text File                 ", "127.0.0.1", "7002", "/two"}));
        EXPECT_TRUE(*d.query(DetailsReadOnly));

        click(d, kAddButton);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}))
            << "Add, first press";
        // Joined with "or" so that both fields must have become writable; DetailsReadOnly would
        // already be false with one of them unlocked.
        EXPECT_FALSE(*d.query(
            [] { return ReadOnly(kBookmarkNameField) || ReadOnly(kBookmarkSelectorField); }));
        EXPECT_EQ(d.query(Highlighted), -1);
        EXPECT_EQ(d.query(ShownDetails)->name, "Two") << "the details are the starting point";
        click(d, kAddButton);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}))
            << "Add, second press";
        EXPECT_TRUE(*d.query(DetailsReadOnly));
        // Nothing was typed between the presses, so an exact copy of "Two" is stored, and it goes
        // to the end and not next to the original.
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Two", "Three", "Two"}));

        selectLine(d, 0);
        click(d, kModifyButton);
        // While modifying, Modify is the only one of the seven left enabled, so the mode is left
        // by that button or by Cancel.
        EXPECT_EQ(d.query(ButtonStates), (Buttons{false, false, false, true, false, false, false}))
            << "Modify, first press";
        EXPECT_FALSE(*d.query(DetailsReadOnly));
        EXPECT_EQ(d.query(Highlighted), 0) << "the line stays highlighted";
        click(d, kModifyButton);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}))
            << "Modify, second press";
        EXPECT_EQ(d.query(Highlighted), -1);

        selectLine(d, 2);
        click(d, kModifyButton);
        // In the middle of a Modify, Cancel leaves only that mode. The dialog has to stay open,
        // which is checked below; the same button closes it once no mode is active.
        click(d, win::IDCANCEL);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}))
            << "Cancel while modifying";
        EXPECT_TRUE(*d.query(DetailsReadOnly));
        EXPECT_TRUE(*d.query([] { return Dialog() != nullptr; }));

        selectLine(d, 1);
        click(d, kAddButton);
        click(d, win::IDCANCEL);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}))
            << "Cancel while adding";
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Two", "Three", "Two"}))
            << "nothing is added";
        click(d, win::IDCANCEL);
        expectClosed(d);
    });
}

// A selection while adding loads that bookmark and enables the five buttons
// without leaving the mode; after the Add, Go To and Delete mean the
// highlighted line, and with no line highlighted they are disabled.
TEST_F(BookmarksDialogTest, AfterAnAddTheButtonsActOnTheHighlightedLineOrAreDisabled) {
    writeThree();
    runProgram("", [&](Driver& d) {
        openDialog(d);
        click(d, kAddButton);
        selectLine(d, 0);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, true, true, true, true, true, true}));
        EXPECT_FALSE(*d.query(DetailsReadOnly)) << "still adding";
        retype(d, kBookmarkNameField, "Four");
        click(d, kAddButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Two", "Three", "Four"}));
        EXPECT_EQ(d.query(Highlighted), 0);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, true, true, false, true, false, false}));
        click(d, kDeleteButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"Two", "Three", "Four"}))
            << "Delete takes the highlighted line, not the one just added";
        EXPECT_EQ(d.query(Highlighted), 0);
        EXPECT_EQ(d.query(ShownDetails)->name, "Two");
        click(d, win::IDOK);
        expectClosed(d);
        EXPECT_EQ(d.query(BookmarkNames), (std::vector<std::string>{"Two", "Three", "Four"}));
    });
}

TEST_F(BookmarksDialogTest, MovesAtTheEndsChangeNothingAndOkNumbersMenuAndFileInTheNewOrder) {
    writeThree();
    runProgram("", [&](Driver& d) {
        openDialog(d);
        selectLine(d, 0);
        // The first line cannot go further up and the last cannot go further down. Neither may
        // wrap round to the other end, and the highlight stays where it was.
        click(d, kMoveUpButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Two", "Three"}));
        EXPECT_EQ(d.query(Highlighted), 0);
        selectLine(d, 2);
        click(d, kMoveDownButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Two", "Three"}));
        EXPECT_EQ(d.query(Highlighted), 2);

        click(d, kMoveUpButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Three", "Two"}));
        EXPECT_EQ(d.query(Highlighted), 1);
        click(d, kMoveUpButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"Three", "One", "Two"}));
        selectLine(d, 1);
        click(d, kMoveDownButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"Three", "Two", "One"}));
        EXPECT_EQ(d.query(Highlighted), 2);
        EXPECT_EQ(d.query(ShownDetails)->selector, "/one") << "the moved bookmark stays shown";
        click(d, win::IDOK);
        expectClosed(d);
        EXPECT_EQ(d.query(BookmarksPopupEntries), WithFixedEntries({"Three", "Two", "One"}));
        EXPECT_EQ(d.query(BookmarkNames), (std::vector<std::string>{"Three", "Two", "One"}));
    });
    const std::string file = bookmarkFile();
    // The file is numbered afresh in the new order, and type, selector and port travel with each
    // name: "Three" was Bookmark2 with port 7003 and is now Bookmark0 with the same port.
    EXPECT_NE(file.find("Total=3\nBookmark0=Three\nType0=7\nSelector0=/three\nAddress0=127.0.0.1\n"
                        "Port0=7003\nBookmark1=Two\nType1=0\nSelector1=/two\nAddress1=127.0.0.1\n"
                        "Port1=7002\nBookmark2=One\nType2=1\nSelector2=/one\n"),
              std::string::npos)
        << file;
}

TEST_F(BookmarksDialogTest, DeleteSelectsTheFollowingLineTheNewLastLineOrNothing) {
    writeBookmarks({{"One", '1', "/one", 7001},
                    {"Two", '0', "/two", 7002},
                    {"Three", '7', "/three", 7003},
                    {"Four", '1', "/four", 7004}});
    runProgram("", [&](Driver& d) {
        openDialog(d);
        selectLine(d, 1);
        click(d, kDeleteButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Three", "Four"}));
        EXPECT_EQ(d.query(Highlighted), 1) << "the line that followed";
        EXPECT_EQ(d.query(ShownDetails),
                  (Details{"Three", "Indexed (WAIS) Search     ", "127.0.0.1", "7003", "/three"}));

        selectLine(d, 2);
        click(d, kDeleteButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Three"}));
        EXPECT_EQ(d.query(Highlighted), 1) << "the new last line";
        EXPECT_EQ(d.query(ShownDetails)->name, "Three");

        click(d, kDeleteButton);
        click(d, kDeleteButton);
        EXPECT_EQ(d.query(Lines), std::vector<std::string>{});
        EXPECT_EQ(d.query(Highlighted), -1);
        EXPECT_EQ(d.query(ButtonStates), (Buttons{true, false, true, false, false, false, false}))
            << "no bookmark is current";
        EXPECT_EQ(
            d.query([] { return win::GetFocus() == FindControl(Dialog(), kBookmarkListBox); }),
            true)
            << "the focus leaves the disabled button";
        click(d, win::IDOK);
        expectClosed(d);
        EXPECT_EQ(d.query(BookmarksPopupEntries), WithFixedEntries({}));
    });
    EXPECT_NE(bookmarkFile().find("Total=0\n"), std::string::npos) << bookmarkFile();
}

// The details as a Modify stores them: a type left alone is kept, letters
// as port give 0, a long name, host and selector keep their first 99, 99
// and 511 characters, and the line keeps its place.
TEST_F(BookmarksDialogTest, AModifyKeepsTypeGReadsLettersAsPortZeroAndCutsLongFields) {
    writeBookmarks({{"One", '1', "/one", 7001},
                    {"Picture", 'g', "/pic.gif", 7002},
                    {"Three", '7', "/three", 7003}});
    const std::string longName(120, 'n');
    runProgram("", [&](Driver& d) {
        openDialog(d);
        selectLine(d, 1);
        EXPECT_EQ(d.query(ShownDetails)->type, "Binary GIF (picture)      ");
        // A click and a Down would open the list or change the row if the box accepted input.
        // While browsing it must stay on row 10 with the list up.
        click(d, kBookmarkTypeBox);
        Press(d, "Down");
        EXPECT_EQ(d.query(TypeBoxState), (std::pair<int, bool>{10, false}))
            << "the type box is read-only while browsing";
        click(d, kModifyButton);
        click(d, kBookmarkTypeBox);
        EXPECT_EQ(d.query(TypeBoxState), (std::pair<int, bool>{10, true})) << "and editable now";
        // Closes the dropped list and nothing more: the Modify goes on, as the edits typed after
        // it are stored.
        Press(d, "Escape");
        retype(d, kBookmarkNameField, longName);
        retype(d, kBookmarkHostField, std::string(120, 'h'));
        // Text with no leading number reads as 0, so the port is stored as Port1=0 and the old
        // 7002 is not kept.
        retype(d, kBookmarkPortField, "gopher");
        // 600 characters are typed, the slash and 599 letters. The first 511 are kept, so the file
        // shows the slash with 510 letters.
        retype(d, kBookmarkSelectorField, "/" + std::string(599, 's'));
        click(d, kModifyButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", std::string(99, 'n'), "Three"}));
        click(d, win::IDOK);
        expectClosed(d);
        EXPECT_EQ(d.query(BookmarksPopupEntries),
                  WithFixedEntries({"One", std::string(99, 'n'), "Three"}));
    });
    const std::string file = bookmarkFile();
    EXPECT_NE(
        file.find("Bookmark1=" + std::string(99, 'n') + "\nType1=g\nSelector1=/" +
                  std::string(510, 's') + "\nAddress1=" + std::string(99, 'h') + "\nPort1=0\n"),
        std::string::npos)
        << file;
}

// With no type chosen an Add takes the type of the bookmark shown before,
// or '1' when none was, and a Modify keeps the bookmark's own; a type the
// table does not know is kept as it is.
TEST_F(BookmarksDialogTest, AnAddOrModifyWithNoTypeChosenKeepsTheShownTypeOrADirectory) {
    writeBookmarks({{"Odd", '+', "/odd", 7001}});
    runProgram("", [&](Driver& d) {
        openDialog(d);
        // No line has been selected, so this Add starts from empty fields. Only name and host are
        // typed; the type falls back to '1', the selector stays empty and the empty port reads as
        // 0.
        click(d, kAddButton);
        retype(d, kBookmarkNameField, "Fresh");
        retype(d, kBookmarkHostField, "localhost");
        click(d, kAddButton);
        selectLine(d, 0);
        EXPECT_EQ(d.query(ShownDetails)->type, "") << "no entry stands for '+'";
        // "Odd" is on show, so the copy takes its '+' and its /odd, even though the type box
        // cannot display that type.
        addBookmark(d, "Sibling");
        selectLine(d, 1);
        click(d, kAddButton);
        chooseType(d, 10);
        retype(d, kBookmarkNameField, "Chosen");
        click(d, kAddButton);
        selectLine(d, 0);
        // The type box has no selection for '+', so the Modify changes the name alone and must not
        // turn the type into a default one.
        click(d, kModifyButton);
        retype(d, kBookmarkNameField, "Odd renamed");
        click(d, kModifyButton);
        click(d, win::IDOK);
        expectClosed(d);
    });
    const std::string file = bookmarkFile();
    EXPECT_NE(file.find("Total=4\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Bookmark0=Odd renamed\nType0=+\nSelector0=/odd\n"), std::string::npos)
        << file;
    EXPECT_NE(file.find("Bookmark1=Fresh\nType1=1\nSelector1=\nAddress1=localhost\nPort1=0\n"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("Bookmark2=Sibling\nType2=+\nSelector2=/odd\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Bookmark3=Chosen\nType3=g\nSelector3=\nAddress3=localhost\n"),
              std::string::npos)
        << file;
}

TEST_F(BookmarksDialogTest, OkWhileAddingClosesWithoutTheBookmark) {
    writeThree();
    runProgram("", [&](Driver& d) {
        openDialog(d);
        click(d, kAddButton);
        retype(d, kBookmarkNameField, "Never");
        // OK stays enabled during an Add, unlike during a Modify. It confirms the list as it
        // stands and drops the half-entered bookmark.
        click(d, win::IDOK);
        expectClosed(d);
        EXPECT_EQ(d.query(BookmarkNames), (std::vector<std::string>{"One", "Two", "Three"}));
        EXPECT_EQ(d.query(BookmarksPopupEntries), WithFixedEntries({"One", "Two", "Three"}));
    });
}

// Cancel first leaves a Modify with the bookmark unchanged; the second
// closes the dialog and every edit since it opened is gone: the pop-up and
// the file are as they were, byte for byte.
TEST_F(BookmarksDialogTest, CancelAbandonsTheModifyThenDiscardsEveryEdit) {
    writeThree();
    const std::string before = bookmarkFile();
    runProgram("", [&](Driver& d) {
        // Opens the Bookmarks pop-up once before its entries are recorded. The first Escape closes
        // the pop-up and the second leaves the menu bar, so that Alt+L reaches the main window.
        Press(d, "Alt+B");
        Press(d, "Escape");
        Press(d, "Escape");
        const auto menuBefore = d.query(BookmarksPopupEntries);
        openDialog(d);
        selectLine(d, 0);
        click(d, kModifyButton);
        retype(d, kBookmarkNameField, "Renamed");
        Press(d, "Enter");
        EXPECT_TRUE(*d.query([] { return Dialog() != nullptr; }))
            << "Enter does not reach the disabled OK";
        click(d, win::IDCANCEL);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"One", "Two", "Three"}));
        EXPECT_EQ(d.query(ShownDetails)->name, "Renamed") << "the details keep what was typed";
        // The fields still hold "Renamed" after the Cancel. Selecting the line again reloads them
        // from the bookmark, which shows that the text was never stored.
        selectLine(d, 0);
        EXPECT_EQ(d.query(ShownDetails)->name, "One") << "the bookmark is unchanged";

        addBookmark(d, "Added");
        selectLine(d, 1);
        click(d, kDeleteButton);
        click(d, kMoveUpButton);
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"Three", "One", "Added"}));
        click(d, win::IDCANCEL);
        expectClosed(d);
        EXPECT_EQ(d.query(BookmarksPopupEntries), menuBefore);
        EXPECT_EQ(d.query(BookmarkNames), (std::vector<std::string>{"One", "Two", "Three"}));
    });
    EXPECT_EQ(bookmarkFile(), before);
}

TEST_F(BookmarksDialogTest, GoToConfirmsTheEditsAndOpensTheHighlightedBookmarkAsTheFirstPage) {
    // The reply has to contain the server's own port, which is known only once the server exists.
    // It is therefore made with an empty script and given the real one afterwards.
    ScriptedServer server{Script()};
    server.setScript(
        Script().readRequest().send(MenuLine('0', "Inside", "/inside", server.port()) + ".\r\n"));
    writeBookmarks({{"One", '1', "/one", server.port()}, {"Two", '1', "/two", server.port()}});
    runProgram("", [&](Driver& d) {
        openDialog(d);
        selectLine(d, 1);
        click(d, kMoveUpButton);
        click(d, kGoToButton);
        expectClosed(d);
        ASSERT_TRUE(WaitForCaption(d, "Two"));
        // The fetch is over and the page shown is both the first and the current one, so it starts
        // a new history.
        EXPECT_TRUE(*d.query([] {
            return Shell.PageShown == 1 && Shell.Busy == 0 && Engine.FirstPage &&
                   Engine.FirstPage == Engine.CurrentPage;
        }));
        EXPECT_EQ(d.query(BookmarksPopupEntries), WithFixedEntries({"Two", "One"}));
    });
    // One request, the selector followed by CR LF. "/one" here would mean that the wrong line was
    // opened.
    EXPECT_EQ(server.received(), (std::vector<std::string>{"/two\r\n"}));
    EXPECT_NE(bookmarkFile().find("Bookmark0=Two\n"), std::string::npos) << bookmarkFile();
}

// The dialog opened from the menu while a fetch waits: Go To is refused as
// the Bookmarks pop-up refuses, and the dialog stays with nothing confirmed.
TEST_F(BookmarksDialogTest, GoToDuringATransferShowsStatus21AndKeepsTheDialogOpen) {
    // Two servers are needed: one answers with the Home menu, the other accepts the request of its
    // "Slow" entry and never replies, which keeps the program busy for as long as the test needs.
    ScriptedServer stalled{Script().readRequest().stall()};
    ScriptedServer home{Script()};
    home.setScript(
        Script().readRequest().send(MenuLine('1', "Slow", "/slow", stalled.port()) + ".\r\n"));
    writeThree();
    const std::string before = bookmarkFile();
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(home.port()), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        Press(d, "Down");
        Press(d, "Enter");
        // Waits until the stalled server has been reached, so that the transfer is truly under way
        // before the dialog is opened.
        ASSERT_TRUE(stalled.waitForConnections(1, std::chrono::milliseconds(kProgramWaitMs)));
        Press(d, "Alt+B");
        Press(d, "L");
        ASSERT_TRUE(d.waitUntil([] { return Dialog() != nullptr; }, kProgramWaitMs));
        selectLine(d, 0);
        // Leaves an unconfirmed edit in the dialog, so that the refused Go To can be shown to
        // confirm nothing.
        click(d, kDeleteButton);
        click(d, kGoToButton);
        EXPECT_EQ(d.query(ShownStatusId), kStatusPreviousConnection);
        EXPECT_TRUE(*d.query([] { return Dialog() != nullptr; }));
        // The dialog's own copy has lost "One" while the program's list below still has all three,
        // so the two are separate until the edits are confirmed.
        EXPECT_EQ(d.query(Lines), (std::vector<std::string>{"Two", "Three"}));
        EXPECT_EQ(d.query(BookmarkNames), (std::vector<std::string>{"One", "Two", "Three"}));
        click(d, win::IDCANCEL);
        expectClosed(d);
        // Stops the waiting transfer. The program must become idle with Home still as its page, as
        // the stalled fetch brought nothing to show.
        Press(d, "Alt+.");
        ASSERT_TRUE(d.waitUntil([] { return Shell.Busy == 0; }, kProgramWaitMs));
        EXPECT_EQ(d.query(MainCaption), "Home");
    });
    EXPECT_EQ(bookmarkFile(), before);
}

TEST_F(BookmarksDialogTest, HelpOpensTheBookMarksTopic) {
    runProgram("", [&](Driver& d) {
        openDialog(d);
        click(d, kBookmarksHelpButton);
        EXPECT_TRUE(d.waitUntil(
            [] {
                return win::automation::FindVisibleWindowByCaption(
                    "Tunnelix Help - Book Marks dialog");
            },
            kProgramWaitMs));
        // The help window is closed by message and not by a key, so it makes no difference which
        // window has the focus. The dialog is still open behind it and takes the Cancel.
        d.run([] {
            win::HWND help =
                win::automation::FindVisibleWindowByCaption("Tunnelix Help - Book Marks dialog");
            win::SendMessage(help, win::WM_CLOSE, 0, 0);
        });
        click(d, win::IDCANCEL);
        expectClosed(d);
    });
}

}  // namespace
}  // namespace e2e
