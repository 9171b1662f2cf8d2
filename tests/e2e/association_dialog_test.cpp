// The Application Association dialog through the whole program, opened by
// the Configuration dialog's New and Edit: what it shows, the type icon that
// follows the type box, the execute box's rules, Browse, and what OK stores.
#include "dialogs/association_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dialogs/browse_buttons.h"
#include "dialogs/configuration_dialog.h"
#include "gopher/item_types.h"
#include "platform/automation/window_query.h"
#include "platform/commdlg/commdlg.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/settings.h"
#include "tests/e2e/configuration_steps.h"
#include "tests/e2e/program_session.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/views/dialogs/app_dialog_harness.h"

namespace e2e {
namespace {

using win::automation::testing::ClickItem;
using win::automation::testing::Item;
using win::automation::testing::Key;
using win::automation::testing::Text;
using win::automation::testing::WaitForDialogTemplate;

// The built-in rows but for a type in no row of the table and an empty
// application.
const char* const kSettings =
    "[Extensions]\n"
    "Total=3\n"
    "Extension0=TXT\nType0=0\nApplication0=notepad.exe\nExecute0=TRUE\n"
    "Extension1=HQX\nType1=4\nApplication1=\nExecute1=FALSE\n"
    "Extension2=DAT\nType2=x\nApplication2=xdg-open\nExecute2=TRUE\n";

// Row selected in the type box, counted from 0. It is -1, the combo box's error value, when no row
// is selected, which is how the tests recognise a type outside the table.
int TypeSelection(Driver& d, win::HWND dialog) {
    return static_cast<int>(*d.query([&] {
        return win::SendDlgItemMessage(dialog, kAssociationTypeBox, win::CB_GETCURSEL, 0, 0);
    }));
}

// What the type icon area shows, and what it shows for a type row.
std::vector<std::uint32_t> TypeIconPixels(Driver& d, win::HWND dialog) {
    // ClientBlock takes an origin with a width and a height, so the rectangle's right and bottom
    // edges are turned into differences below.
    const win::RECT area = *d.query([&] { return TypeIconArea(dialog); });
    return appdialogs::testing::ClientBlock(d, dialog, area.left, area.top, area.right - area.left,
                                            area.bottom - area.top);
}

// The expected picture for a table row. The icon ids must run on from kFirstItemTypeIcon in the
// order of the table's rows, since the row is simply added to the first id. The background is the
// button face colour, so that the pixels can be compared with the icon area exactly.
std::vector<std::uint32_t> RowIcon(Driver& d, int row) {
    const win::COLORREF face = *d.query([] { return win::GetSysColor(win::COLOR_BTNFACE); });
    return appdialogs::testing::IconBlock(d, kFirstItemTypeIcon + row, face, 32, 32);
}

// The expected picture when no icon is drawn: 32 by 32, or 1024, pixels of the button face.
// Comparing the vectors compares their lengths too, so the icon area has to be exactly that size.
std::vector<std::uint32_t> Blank(Driver& d) {
    const win::COLORREF face = *d.query([] { return win::GetSysColor(win::COLOR_BTNFACE); });
    return std::vector<std::uint32_t>(32 * 32, face);
}

// False if a dialog of that template is still visible when kProgramWaitMs has run out. Callers
// assert on it, because the steps that follow need the dialog underneath to have the input again.
bool WaitGone(Driver& d, int templateId) {
    return d.waitUntil(
        [&] { return win::automation::FindVisibleDialogById(templateId) == nullptr; },
        kProgramWaitMs);
}

class AssociationDialogTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Cleared for each test, so that the folder in which Browse first opens does not depend on
        // a test that ran earlier in the same process.
        ProgramBrowse = {};
        writeSettings(kSettings);
    }
    // The association handle is null whenever either dialog failed to open, so a test that asserts
    // on it alone has covered both.
    struct OpenDialogs {
        win::HWND configuration;
        win::HWND association;
    };
    // Configuration, then its New (line -1) or the Edit of that line.
    static OpenDialogs openAssociation(Driver& d, int line) {
        // Without a configuration dialog there is nothing to press New or Edit in, so both handles
        // come back null.
        win::HWND configuration = OpenConfiguration(d);
        if (!configuration)
            return {nullptr, nullptr};
        return {configuration, line < 0 ? OpenNewAssociation(d, configuration)
                                        : OpenEditAssociation(d, configuration, line)};
    }
    // A program of our own with capitals in its path, as a user's may be.
    std::string program() const { return scratch_.path() + "/Tools/MyViewer"; }
    // The file has to exist before its mode can be set. Mode 0755 makes it a program that everyone
    // may run and only its owner may change.
    void makeProgram() const {
        ScratchDirectory::Write(program(), "#!/bin/sh\n");
        chmod(program().c_str(), 0755);
    }
};

TEST_F(AssociationDialogTest, ANewAssociationShowsUnsupportedTypeItsIconAndADisabledClearBox) {
    runProgram("", [&](Driver& d) {
        const auto [configuration, dialog] = openAssociation(d, -1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, dialog), "Application Association");
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationExtensionField)), "");
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationApplicationField)), "");
        // The expected names come from the table itself, so the box must list each row, in table
        // order. The selection tests depend on that, as they treat a box row as a table row.
        std::vector<std::string> names;
        for (const ItemTypeRow& row : ItemTypeTable)
            names.emplace_back(row.name);
        win::HWND typeBox = Item(d, dialog, kAssociationTypeBox);
        // The query wraps ListItems' own optional in a second one. The value_or folds the two into
        // one, so a failed query and an unreadable list both compare unequal to the names.
        EXPECT_EQ(
            d.query([&] { return win::automation::ListItems(typeBox); }).value_or(std::nullopt),
            names);
        // Row 18 is the nineteenth entry. Its name is padded with spaces to 26 characters, and the
        // box shows the padding too, so the text below has to include it.
        EXPECT_EQ(TypeSelection(d, dialog), 18);
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationTypeBox)), "Unsupported type          ");
        EXPECT_EQ(TypeIconPixels(d, dialog), RowIcon(d, 18)) << "the unsupported type's icon";
        EXPECT_FALSE(Enabled(d, dialog, kAssociationExecuteBox));
        EXPECT_FALSE(Checked(d, dialog, kAssociationExecuteBox));
        EXPECT_EQ(*d.query([] { return win::GetFocus(); }),
                  Item(d, dialog, kAssociationExtensionField));
        // OK without touching the type keeps ' ', the unsupported row.
        EndWith(d, dialog, win::IDOK, kAssociationDialog);
        // In a list line the type name is cut or padded to 14 characters, so "Unsupported type"
        // appears as "Unsupported ty". The empty extension and application are shown as bracketed
        // words.
        EXPECT_EQ(AssociationLines(d, configuration).back(),
                  "[none]   / Unsupported ty / [none specified]");
        EndWith(d, configuration, win::IDCANCEL, kConfigurationDialog);
    });
}

TEST_F(AssociationDialogTest, TheTextRowShowsItsFieldsAndOkStoresTheExecuteBox) {
    runProgram("", [&](Driver& d) {
        const auto [configuration, dialog] = openAssociation(d, 0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationExtensionField)), "TXT");
        EXPECT_EQ(TypeSelection(d, dialog), 0);
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationTypeBox)), ItemTypeTable[0].name);
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationApplicationField)), "notepad.exe");
        EXPECT_TRUE(Enabled(d, dialog, kAssociationExecuteBox));
        EXPECT_TRUE(Checked(d, dialog, kAssociationExecuteBox));
        EXPECT_EQ(TypeIconPixels(d, dialog), RowIcon(d, 0));
        // The row starts with Execute0=TRUE, so one click clears the box. The change then has to
        // pass through the OK of both dialogs before the settings are looked at.
        ClickItem(d, dialog, kAssociationExecuteBox);
        EndWith(d, dialog, win::IDOK, kAssociationDialog);
        EndWith(d, configuration, win::IDOK, kConfigurationDialog);
        // The last member is the execute flag, 0 after the click. The other three must come
        // through unchanged, and the file holds the flag as the word FALSE.
        EXPECT_EQ(SettingsAssociations(d)[0], (AssociationRow{"TXT", '0', "notepad.exe", 0}));
        EXPECT_NE(settingsOnDisk().find("Execute0=FALSE\n"), std::string::npos);
    });
}

TEST_F(AssociationDialogTest, TheIconFollowsTheTypeBoxAtOnceAndCancelKeepsTheType) {
    runProgram("", [&](Driver& d) {
        const auto [configuration, dialog] = openAssociation(d, 0);
        ASSERT_NE(dialog, nullptr);
        ClickItem(d, dialog, kAssociationTypeBox);  // into its field: the list stays closed
        // Each Down moves one row while the list is closed, so two of them go from row 0 to row 2.
        Key(d, "Down");
        Key(d, "Down");
        ASSERT_EQ(TypeSelection(d, dialog), 2);
        EXPECT_EQ(TypeIconPixels(d, dialog), RowIcon(d, 2)) << "the CSO icon, painted at once";
        EndWith(d, dialog, win::IDCANCEL, kAssociationDialog);
        EXPECT_EQ(AssociationLines(d, configuration)[0], "TXT      / Text File      / notepad.exe");
        // The configuration is confirmed on purpose: had the cancelled dialog passed its new type
        // on, this OK would store it and the check for '0' below would fail.
        EndWith(d, configuration, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsAssociations(d)[0].type, '0');
    });
}

TEST_F(AssociationDialogTest, WithNoTypeSelectedOkKeepsTheTypeTheAssociationHad) {
    runProgram("", [&](Driver& d) {
        const auto [configuration, dialog] = openAssociation(d, 2);
        ASSERT_NE(dialog, nullptr);
        // Type2 is 'x', which no table row has, so the box opens with nothing selected.
        EXPECT_EQ(TypeSelection(d, dialog), -1);
        EXPECT_EQ(TypeIconPixels(d, dialog), Blank(d)) << "no icon without a type";
        // Text that names no row leaves the box without a selection. OK must then store the old
        // 'x' and still take the new application, with the execute flag staying 1.
        TypeInto(d, dialog, kAssociationTypeBox, "Something else");
        TypeInto(d, dialog, kAssociationApplicationField, "mousepad");
        EndWith(d, dialog, win::IDOK, kAssociationDialog);
        EndWith(d, configuration, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsAssociations(d)[2], (AssociationRow{"DAT", 'x', "mousepad", 1}));
    });
}

TEST_F(AssociationDialogTest, ATwelveCharacterExtensionIsStoredAsItsFirstNineAsTyped) {
    runProgram("", [&](Driver& d) {
        const auto [configuration, dialog] = openAssociation(d, -1);
        ASSERT_NE(dialog, nullptr);
        // Twelve characters go in and nine are stored: "AbcDefGhi" without "Jkl", the capitals
        // kept. The new row follows rows 0 to 2, which makes its key Extension3.
        TypeInto(d, dialog, kAssociationExtensionField, "AbcDefGhiJkl");
        EndWith(d, dialog, win::IDOK, kAssociationDialog);
        EndWith(d, configuration, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsAssociations(d).back().extension, "AbcDefGhi");
        EXPECT_NE(settingsOnDisk().find("Extension3=AbcDefGhi\n"), std::string::npos)
            << settingsOnDisk();
    });
}

// Browse starts in /usr/bin with every file listed, keeps the chosen path's
// case, makes the box available without setting it, and starts from that
// path the next time; a cancel leaves the field and the box.
TEST_F(AssociationDialogTest, BrowsePutsTheProgramsPathAsItIsAndEnablesTheBox) {
    // Created before the program starts, so that the path typed into the browser further down
    // names a file that exists.
    makeProgram();
    runProgram("", [&](Driver& d) {
        const auto [configuration, dialog] = openAssociation(d, 1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(Enabled(d, dialog, kAssociationExecuteBox)) << "no application yet";
        EXPECT_FALSE(Checked(d, dialog, kAssociationExecuteBox));

        ClickItem(d, dialog, kAssociationBrowseButton);
        win::HWND browser = WaitForDialogTemplate(d, win::FILEOPENORD);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(Text(d, browser), "Browser");
        EXPECT_EQ(Text(d, Item(d, browser, win::stc1)), "/usr/bin");
        win::HWND filters = Item(d, browser, win::cmb1);
        EXPECT_EQ(
            d.query([&] { return win::automation::ListItems(filters); }).value_or(std::nullopt),
            (std::vector<std::string>{"All Files (*)", "Programs (*.EXE)", "DOS Progs (*.COM)",
                                      "Batch Files (*.BAT)", "PIFiles (*.PIF)",
                                      "All Files (*.*)"}));
        EXPECT_EQ(Text(d, filters), "All Files (*)");
        Key(d, "Escape");
        ASSERT_TRUE(WaitGone(d, win::FILEOPENORD));
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationApplicationField)), "");
        EXPECT_FALSE(Enabled(d, dialog, kAssociationExecuteBox)) << "a cancel enables nothing";

        ClickItem(d, dialog, kAssociationBrowseButton);
        browser = WaitForDialogTemplate(d, win::FILEOPENORD);
        ASSERT_NE(browser, nullptr);
        // The newline at the end acts as Enter and accepts the path, so no button is clicked
        // before the wait for the browser to close.
        TypeInto(d, browser, win::edt1, program() + "\n");
        ASSERT_TRUE(WaitGone(d, win::FILEOPENORD));
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationApplicationField)), program());
        EXPECT_TRUE(Enabled(d, dialog, kAssociationExecuteBox));
        EXPECT_FALSE(Checked(d, dialog, kAssociationExecuteBox)) << "enabled, still clear";

        // The field now differs from the path chosen last. The browser must still open on the
        // chosen path, split into its folder and "MyViewer", which shows that it does not start
        // from the field's text.
        TypeInto(d, dialog, kAssociationApplicationField, "typed instead");
        ClickItem(d, dialog, kAssociationBrowseButton);
        browser = WaitForDialogTemplate(d, win::FILEOPENORD);
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(Text(d, Item(d, browser, win::stc1)), scratch_.path() + "/Tools");
        EXPECT_EQ(Text(d, Item(d, browser, win::edt1)), "MyViewer");
        Key(d, "Escape");
        ASSERT_TRUE(WaitGone(d, win::FILEOPENORD));
        EXPECT_EQ(Text(d, Item(d, dialog, kAssociationApplicationField)), "typed instead");

        EndWith(d, dialog, win::IDCANCEL, kAssociationDialog);
        EndWith(d, configuration, win::IDCANCEL, kConfigurationDialog);
    });
}

TEST_F(AssociationDialogTest, TheHelpIconOpensTheAssociationTopic) {
    runProgram("", [&](Driver& d) {
        const auto [configuration, dialog] = openAssociation(d, -1);
        ASSERT_NE(dialog, nullptr);
        // The caption names the topic, so it tells this dialog's help from another's. The
        // association dialog is still open afterwards and has to be ended like the rest.
        EXPECT_EQ(HelpOpenedBy(d, dialog, kHelpButtonId),
                  "Tunnelix Help - Application Association dialog");
        EndWith(d, dialog, win::IDCANCEL, kAssociationDialog);
        EndWith(d, configuration, win::IDCANCEL, kConfigurationDialog);
    });
}

}  // namespace
}  // namespace e2e
