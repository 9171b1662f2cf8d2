// Options > Configuration through the whole program: what the dialog shows,
// that Cancel leaves the settings, the list and tunnelix.ini exactly as they
// were, and that Close Configuration stores every field and saves the
// settings file at once.
#include "dialogs/configuration_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "dialogs/association_dialog.h"
#include "dialogs/new_gopher_dialog.h"
#include "platform/automation/window_query.h"
#include "platform/commdlg/commdlg.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/file_replace.h"
#include "platform/user/user.h"
#include "shell/bookmarks.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/e2e/configuration_steps.h"
#include "tests/e2e/program_session.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/support/scripted_server.h"

namespace e2e {
namespace {

using win::automation::testing::ClickItem;
using win::automation::testing::Item;
using win::automation::testing::Key;
using win::automation::testing::Text;
using win::automation::testing::WaitForDialogTemplate;

// Three associations, one of a type in no row of the type table, and a
// fourth beyond Total that the program must leave alone.
const char* const kSettings =
    "[Defaults]\n"
    "ServerDescription=Home burrow\n"
    "ServerAddress=burrow.test\n"
    "ServerPort=7070\n"
    "Connect=FALSE\n"
    "DisplayLinks=TRUE\n"
    "[Extensions]\n"
    "Total=3\n"
    "Extension0=TXT\nType0=0\nApplication0=gedit\nExecute0=TRUE\n"
    "Extension1=GIF\nType1=g\nApplication1=\nExecute1=FALSE\n"
    "Extension2=DAT\nType2=x\nApplication2=xdg-open\nExecute2=TRUE\n"
    "Extension3=OLD\nType3=9\nApplication3=old\nExecute3=FALSE\n";

// One line per counted association: the extension padded to 8 characters, the type's name padded
// or cut to 14, and the application, joined by " / ". "Binary GIF (pi" is such a cut at 14. Type x
// has no name in the table, so its column is empty and not padded. Extension3 is missing because
// Total is 3.
const std::vector<std::string> kShownLines = {
    "TXT      / Text File      / gedit",
    "GIF      / Binary GIF (pi / [none specified]",
    "DAT      /  / xdg-open",
};

// What the dialog shows, as one value, so that a single comparison covers all six controls. The
// port is the text of its field and not a number, which keeps an empty or odd entry distinct from
// 0.
struct Fields {
    std::string description;
    std::string address;
    std::string port;
    bool connect;
    bool links;
    std::string directory;
    bool operator==(const Fields&) const = default;
};

// Lets GoogleTest print the fields when a comparison fails; without it the report would show raw
// bytes. It has to stay in the namespace of Fields to be found.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << '{' << f.description << ", " << f.address << ", " << f.port << ", " << f.connect
               << ", " << f.links << ", " << f.directory << '}';
}

Fields Shown(Driver& d, win::HWND dialog) {
    return {Text(d, Item(d, dialog, kConfigDescriptionField)),
            Text(d, Item(d, dialog, kConfigAddressField)),
            Text(d, Item(d, dialog, kConfigPortField)),
            Checked(d, dialog, kConfigConnectBox),
            Checked(d, dialog, kConfigLinksBox),
            Text(d, Item(d, dialog, kConfigDirectoryField))};
}

// Every field of AppSettings the dialog may touch.
struct SettingsFields {
    std::string serverDescription, currentDescription, serverAddress, currentAddress;
    int serverPort, currentPort, connect, displayLinks;
    std::string directory;
    // Compared by address, not by content: a list rebuilt with equal rows counts as a change.
    const Association* head;
    bool operator==(const SettingsFields&) const = default;
};

// Copies the strings, so a snapshot stays as it was when the settings change later. The head
// pointer is the exception: it still points into the live list and is there for comparing, not for
// reading.
SettingsFields SettingsNow(Driver& d) {
    return *d.query([] {
        return SettingsFields{std::string(Settings.ServerDescription.view()),
                              std::string(Settings.CurrentDescription.view()),
                              std::string(Settings.ServerAddress.view()),
                              std::string(Settings.CurrentAddress.view()),
                              Settings.ServerPort,
                              Settings.CurrentPort,
                              Settings.Connect,
                              Settings.DisplayLinks,
                              std::string(Settings.Directory.view()),
                              Settings.Associations};
    });
}

// Reads the client area row by row, left to right. The rectangle starts at 0,0, so right and
// bottom are its width and height. Two results say something about the painting only while the
// window keeps its size; another size already makes the vectors differ.
std::vector<std::uint32_t> ClientPixels() {
    win::RECT client;
    win::GetClientRect(Shell.MainWindow, &client);
    win::HDC dc = win::GetDC(Shell.MainWindow);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(win::GetPixel(dc, x, y));
    }
    win::ReleaseDC(Shell.MainWindow, dc);
    return pixels;
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Starts each test with kSettings on disk. The file has to be written before runProgram, since the
// program reads it as it starts; a test that needs other settings writes them again before its
// run.
class ConfigurationDialogTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeSettings(kSettings);
    }
    std::string bookmarkFile() const { return scratch_.inConfig(kBookmarkFile); }
};

TEST_F(ConfigurationDialogTest, OpensFromTheMenuAndAltCOnTheSettingsWithEditAndDeleteDisabled) {
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfigurationFromMenu(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Text(d, dialog), "Configuration");
        // kSettings names no Directory, so the field shows the downloads directory under the
        // scratch path. Connect=FALSE and DisplayLinks=TRUE appear as a clear and a checked box.
        EXPECT_EQ(Shown(d, dialog), (Fields{"Home burrow", "burrow.test", "7070", false, true,
                                            scratch_.path() + "/downloads"}));
        EXPECT_EQ(AssociationLines(d, dialog), kShownLines);
        EXPECT_EQ(SelectedLine(d, dialog), -1);
        EXPECT_TRUE(Enabled(d, dialog, kConfigNewButton));
        EXPECT_FALSE(Enabled(d, dialog, kConfigEditButton));
        EXPECT_FALSE(Enabled(d, dialog, kConfigDeleteButton));
        EXPECT_TRUE(Enabled(d, dialog, kConfigBrowseButton));
        win::HWND browse = Item(d, dialog, kConfigBrowseButton);
        EXPECT_TRUE(*d.query([&] { return win::IsWindowVisible(browse) != win::FALSE; }));
        EXPECT_EQ(*d.query([] { return win::GetFocus(); }),
                  Item(d, dialog, kConfigDescriptionField));
        Key(d, "Escape");
        ASSERT_TRUE(d.waitUntil(
            [] { return !win::automation::FindVisibleDialogById(kConfigurationDialog); },
            kProgramWaitMs));

        dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr) << "Alt+C";
        ClickLine(d, dialog, 1);
        EXPECT_TRUE(Enabled(d, dialog, kConfigEditButton));
        EXPECT_TRUE(Enabled(d, dialog, kConfigDeleteButton));
        EndWith(d, dialog, win::IDCANCEL, kConfigurationDialog);
    });
}

TEST_F(ConfigurationDialogTest, CancelAfterEditsLeavesTheSettingsTheListAndTheFileAsTheyWere) {
    runProgram("", [&](Driver& d) {
        const std::string fileBefore = settingsOnDisk();
        const SettingsFields settingsBefore = SettingsNow(d);
        const std::vector<AssociationRow> listBefore = SettingsAssociations(d);
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        TypeInto(d, dialog, kConfigDescriptionField, "Other");
        TypeInto(d, dialog, kConfigAddressField, "other.test");
        TypeInto(d, dialog, kConfigPortField, "71");
        ClickItem(d, dialog, kConfigConnectBox);
        ClickItem(d, dialog, kConfigLinksBox);
        TypeInto(d, dialog, kConfigDirectoryField, "/tmp");

        win::HWND association = OpenNewAssociation(d, dialog);
        ASSERT_NE(association, nullptr);
        TypeInto(d, association, kAssociationExtensionField, "NEW");
        EndWith(d, association, win::IDOK, kAssociationDialog);
        association = OpenEditAssociation(d, dialog, 0);
        ASSERT_NE(association, nullptr);
        TypeInto(d, association, kAssociationApplicationField, "vim");
        EndWith(d, association, win::IDOK, kAssociationDialog);
        ClickLine(d, dialog, 1);
        ClickItem(d, dialog, kConfigDeleteButton);
        // Three lines, one added and one deleted make three again, so the count alone would not
        // show an edit; the next check does.
        EXPECT_EQ(AssociationLines(d, dialog).size(), 3u);
        EXPECT_NE(AssociationLines(d, dialog), kShownLines);

        EndWith(d, dialog, win::IDCANCEL, kConfigurationDialog);
        EXPECT_EQ(SettingsNow(d), settingsBefore);
        EXPECT_EQ(SettingsAssociations(d), listBefore);
        EXPECT_EQ(SettingsAssociationCount(d), 3);
        EXPECT_EQ(settingsOnDisk(), fileBefore);
        // The text is still the one written in SetUp, down to Extension3 beyond Total, so starting
        // the program did not rewrite the file either.
        EXPECT_EQ(settingsOnDisk(), kSettings);

        // A second opening shows that the dialog builds its list from the settings and keeps
        // nothing of the cancelled edits.
        dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(AssociationLines(d, dialog), kShownLines);
        EndWith(d, dialog, win::IDCANCEL, kConfigurationDialog);
    });
}

TEST_F(ConfigurationDialogTest, CloseStoresEveryFieldAndSavesDefaultsAndExtensionsAtOnce) {
    const std::string directory = scratch_.path();
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        TypeInto(d, dialog, kConfigDescriptionField, "Loopback burrow");
        TypeInto(d, dialog, kConfigAddressField, "127.0.0.1");
        TypeInto(d, dialog, kConfigPortField, "7071");
        // A click toggles: Connect goes from FALSE to TRUE here and DisplayLinks from TRUE to
        // FALSE below, as the saved text shows later.
        ClickItem(d, dialog, kConfigConnectBox);
        ClickItem(d, dialog, kConfigLinksBox);
        TypeInto(d, dialog, kConfigDirectoryField, directory);
        win::HWND association = OpenNewAssociation(d, dialog);
        ASSERT_NE(association, nullptr);
        TypeInto(d, association, kAssociationExtensionField, "MD");
        TypeInto(d, association, kAssociationApplicationField, "less");
        EndWith(d, association, win::IDOK, kAssociationDialog);
        const std::vector<std::string> lines = AssociationLines(d, dialog);
        ASSERT_EQ(lines.size(), 4u);
        // No type was chosen, so the record keeps a blank as its type, and the column shows the
        // first 14 characters of a name for unsupported types.
        EXPECT_EQ(lines[3], "MD       / Unsupported ty / less");
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);

        // Address and port are stored twice, as the server's and as the current ones; the
        // description is stored only as the server's.
        const SettingsFields now = SettingsNow(d);
        EXPECT_EQ(now.serverDescription, "Loopback burrow");
        EXPECT_EQ(now.currentDescription, "Home burrow") << "the current description stays";
        EXPECT_EQ(now.serverAddress, "127.0.0.1");
        EXPECT_EQ(now.currentAddress, "127.0.0.1");
        EXPECT_EQ(now.serverPort, 7071);
        EXPECT_EQ(now.currentPort, 7071);
        EXPECT_EQ(now.connect, 1);
        EXPECT_EQ(now.displayLinks, 0);
        EXPECT_EQ(now.directory, directory);
        EXPECT_EQ(SettingsAssociationCount(d), 4);
        EXPECT_EQ(SettingsAssociations(d).back(), (AssociationRow{"MD", ' ', "less", 0}));
        EXPECT_EQ(*d.query([] { return std::string(Settings.FontDescription.lfFaceName); }),
                  "System")
            << "the list's Courier is the dialog's own; the font dialog starts from the view font";

        // Saved before the program closes, once, and only the settings file.
        const std::string saved = settingsOnDisk();
        EXPECT_EQ(Occurrences(saved, "[Defaults]"), 1) << saved;
        EXPECT_EQ(Occurrences(saved, "[Extensions]"), 1) << saved;
        EXPECT_EQ(Occurrences(saved, "ServerPort="), 1) << saved;
        // One search string spans five lines, so it checks the order of the keys as well as their
        // values, and that nothing stands between them.
        EXPECT_NE(saved.find("ServerDescription=Loopback burrow\nServerAddress=127.0.0.1\n"
                             "ServerPort=7071\nConnect=TRUE\nDisplayLinks=FALSE\n"),
                  std::string::npos)
            << saved;
        EXPECT_NE(saved.find("\nDirectory=" + directory + "\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("Total=4\n"), std::string::npos) << saved;
        // The list had three rows, so the new one gets index 3 and takes the place of the OLD
        // entry that lay beyond Total. Its blank type is written in quotes.
        EXPECT_NE(saved.find("Extension3=MD\nType3=\" \"\nApplication3=less\nExecute3=FALSE\n"),
                  std::string::npos)
            << saved;
        EXPECT_FALSE(ScratchDirectory::Exists(bookmarkFile())) << "mode 1 leaves the bookmarks";

        // The New Gopher dialog offers the new address and port, which shows that the stored
        // values are in use without a restart.
        Key(d, "Ctrl+N");
        win::HWND newGopher = WaitForDialogTemplate(d, kNewGopherDialog);
        ASSERT_NE(newGopher, nullptr);
        EXPECT_EQ(Text(d, Item(d, newGopher, kNewGopherAddressField)), "127.0.0.1");
        EXPECT_EQ(Text(d, Item(d, newGopher, kNewGopherPortField)), "7071");
        Key(d, "Escape");
    });
}

// Leading blanks, a sign, digits to the first other character, modulo 65536;
// what is stored is shown as an unsigned number the next time.
TEST_F(ConfigurationDialogTest, PortTextIsReadAsANumberModulo65536AndShownUnsigned) {
    struct PortCase {
        const char* typed;
        int stored;
        const char* shownNext;
    };
    // The last values are the edges: 65606 is 65536 + 70 and is stored as 70, and -1 becomes
    // 65535. 40000 lies above 32767, the largest signed 16-bit number, so it shows that the value
    // is not read back as a negative one. Text without digits gives 0.
    const PortCase cases[] = {
        {"70", 70, "70"},          {"  +8080x", 8080, "8080"}, {"gopher", 0, "0"},
        {"40000", 40000, "40000"}, {"65606", 70, "70"},        {"-1", 65535, "65535"},
    };
    runProgram("", [&](Driver& d) {
        for (const PortCase& c : cases) {
            win::HWND dialog = OpenConfiguration(d);
            ASSERT_NE(dialog, nullptr);
            TypeInto(d, dialog, kConfigPortField, c.typed);
            EndWith(d, dialog, win::IDOK, kConfigurationDialog);
            EXPECT_EQ(SettingsNow(d).serverPort, c.stored) << c.typed;
            EXPECT_EQ(SettingsNow(d).currentPort, c.stored) << c.typed;
            dialog = OpenConfiguration(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(Text(d, Item(d, dialog, kConfigPortField)), c.shownNext) << c.typed;
            EndWith(d, dialog, win::IDCANCEL, kConfigurationDialog);
        }
    });
}

TEST_F(ConfigurationDialogTest, CancellingTheAssociationDialogAfterNewOrEditChangesNothing) {
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        win::HWND association = OpenNewAssociation(d, dialog);
        ASSERT_NE(association, nullptr);
        TypeInto(d, association, kAssociationExtensionField, "NEW");
        TypeInto(d, association, kAssociationApplicationField, "new-app");
        EndWith(d, association, win::IDCANCEL, kAssociationDialog);
        EXPECT_EQ(AssociationLines(d, dialog), kShownLines) << "no line added";

        // The same with Edit: text and box are both changed, so a dialog that wrote into the
        // record before OK would be noticed below.
        association = OpenEditAssociation(d, dialog, 0);
        ASSERT_NE(association, nullptr);
        TypeInto(d, association, kAssociationExtensionField, "CHANGED");
        ClickItem(d, association, kAssociationExecuteBox);
        EndWith(d, association, win::IDCANCEL, kAssociationDialog);
        EXPECT_EQ(AssociationLines(d, dialog), kShownLines);
        EXPECT_EQ(SelectedLine(d, dialog), 0) << "the line stays selected";

        // The record too: Edit shows it as it was.
        association = OpenEditAssociation(d, dialog, 0);
        ASSERT_NE(association, nullptr);
        EXPECT_EQ(Text(d, Item(d, association, kAssociationExtensionField)), "TXT");
        EXPECT_TRUE(Checked(d, association, kAssociationExecuteBox));
        EndWith(d, association, win::IDCANCEL, kAssociationDialog);
        // Ending with OK is what makes the check count: the dialog now stores its list, so a
        // change left over from the cancelled dialogs would reach the settings.
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsAssociations(d),
                  (std::vector<AssociationRow>{
                      {"TXT", '0', "gedit", 1}, {"GIF", 'g', "", 0}, {"DAT", 'x', "xdg-open", 1}}));
    });
}

TEST_F(ConfigurationDialogTest, EditReplacesTheLineInPlaceAndLeavesNoLineSelected) {
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        // The middle line is edited, so the check sees both neighbours: a line removed and
        // appended again would land at the end.
        win::HWND association = OpenEditAssociation(d, dialog, 1);
        ASSERT_NE(association, nullptr);
        TypeInto(d, association, kAssociationApplicationField, "eog");
        EndWith(d, association, win::IDOK, kAssociationDialog);
        EXPECT_EQ(AssociationLines(d, dialog),
                  (std::vector<std::string>{kShownLines[0], "GIF      / Binary GIF (pi / eog",
                                            kShownLines[2]}));
        EXPECT_EQ(SelectedLine(d, dialog), -1);
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsAssociations(d)[1], (AssociationRow{"GIF", 'g', "eog", 0}));
    });
}

TEST_F(ConfigurationDialogTest, DeletingTheFirstLineAndThenEveryLineSavesTotalZero) {
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        ClickLine(d, dialog, 0);
        ClickItem(d, dialog, kConfigDeleteButton);
        EXPECT_EQ(AssociationLines(d, dialog),
                  (std::vector<std::string>{kShownLines[1], kShownLines[2]}));
        EXPECT_EQ(SelectedLine(d, dialog), -1);
        // The buttons stay enabled after a delete although no line is selected, so pressing them
        // without a selection is a case to handle, as the empty list further down shows.
        EXPECT_TRUE(Enabled(d, dialog, kConfigEditButton));
        EXPECT_TRUE(Enabled(d, dialog, kConfigDeleteButton));
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsAssociations(d),
                  (std::vector<AssociationRow>{{"GIF", 'g', "", 0}, {"DAT", 'x', "xdg-open", 1}}));
        // The rows are numbered anew from 0: GIF was Extension1 and becomes Extension0.
        EXPECT_NE(settingsOnDisk().find("Total=2\nExtension0=GIF\n"), std::string::npos)
            << settingsOnDisk();

        dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        for (int left = 2; left > 0; --left) {
            ClickLine(d, dialog, 0);
            ClickItem(d, dialog, kConfigDeleteButton);
        }
        EXPECT_TRUE(AssociationLines(d, dialog).empty());
        // Both buttons are pressed with an empty list and must do nothing; Edit in particular may
        // not open its dialog.
        ClickItem(d, dialog, kConfigDeleteButton);
        ClickItem(d, dialog, kConfigEditButton);
        EXPECT_FALSE(win::automation::FindVisibleDialogById(kAssociationDialog))
            << "Edit with no line does nothing";
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsAssociationCount(d), 0);
        EXPECT_NE(settingsOnDisk().find("Total=0\n"), std::string::npos) << settingsOnDisk();
    });
    // A second run reads the file that the first one left with Total=0. The program then fills in
    // its 12 built-in rows, so a list emptied in the dialog does not last past a restart.
    runProgram("", [&](Driver& d) {
        EXPECT_EQ(SettingsAssociationCount(d), 12) << "the built-in rows come back";
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        const std::vector<std::string> lines = AssociationLines(d, dialog);
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[0], "TXT      / Text File      / notepad.exe");
        EXPECT_EQ(lines[11], "MOV      / Binary Movie   / player.exe");
        EndWith(d, dialog, win::IDCANCEL, kConfigurationDialog);
    });
}

// The columns: a nine-character extension has no blanks behind it; an
// application of 15 characters is whole, one of 16 shows its last 11.
TEST_F(ConfigurationDialogTest, NewAssociationsShowTheirColumnsAtTheirLimits) {
    struct NewCase {
        const char* extension;
        const char* application;
        const char* line;
    };
    // "/usr/bin/ristret" has 16 characters, so it becomes three dots and its last 11,
    // "bin/ristret", 14 in all. The empty extension is shown as [none] with two blanks to reach 8,
    // while ABCDEFGHI runs one over and shifts the rest of its line.
    const NewCase cases[] = {
        {"ABCDEFGHI", "/usr/bin/gthumb", "ABCDEFGHI / Unsupported ty / /usr/bin/gthumb"},
        {"", "/usr/bin/ristret", "[none]   / Unsupported ty / ...bin/ristret"},
    };
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        for (const NewCase& c : cases) {
            win::HWND association = OpenNewAssociation(d, dialog);
            ASSERT_NE(association, nullptr);
            if (c.extension[0])
                TypeInto(d, association, kAssociationExtensionField, c.extension);
            TypeInto(d, association, kAssociationApplicationField, c.application);
            EndWith(d, association, win::IDOK, kAssociationDialog);
            EXPECT_EQ(AssociationLines(d, dialog).back(), c.line);
        }
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);
        const std::string saved = settingsOnDisk();
        // kSettings has rows 0 to 2, so the two new ones are saved as 3 and 4. The empty extension
        // is stored as it is; [none] exists on the screen only.
        EXPECT_NE(saved.find("Extension3=ABCDEFGHI\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("Extension4=\nType4=\" \"\nApplication4=/usr/bin/ristret\n"),
                  std::string::npos)
            << saved;
    });
}

TEST_F(ConfigurationDialogTest, HelpOpensOnAssociationsAfterTheListAndOnTheDialogAfterTyping) {
    const std::string onDialog = "Tunnelix Help - Configuration dialog";
    const std::string onAssociations = "Tunnelix Help - Saving files and common dialogs";
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        // The topic follows the part of the dialog used last. Straight after opening that is the
        // dialog itself, then the list, then a text field, and New counts with the list even when
        // its dialog is cancelled.
        EXPECT_EQ(HelpOpenedBy(d, dialog, kConfigHelpButton), onDialog);
        ClickLine(d, dialog, 0);
        EXPECT_EQ(HelpOpenedBy(d, dialog, kConfigHelpButton), onAssociations);
        TypeInto(d, dialog, kConfigDescriptionField, "x");
        EXPECT_EQ(HelpOpenedBy(d, dialog, kConfigHelpButton), onDialog);
        win::HWND association = OpenNewAssociation(d, dialog);
        ASSERT_NE(association, nullptr);
        EndWith(d, association, win::IDCANCEL, kAssociationDialog);
        EXPECT_EQ(HelpOpenedBy(d, dialog, kConfigHelpButton), onAssociations) << "after New";
        EndWith(d, dialog, win::IDCANCEL, kConfigurationDialog);
    });
}

TEST_F(ConfigurationDialogTest, BrowseChoosesTheDownloadDirectoryAndCancelKeepsTheField) {
    const std::string chosen = scratch_.path() + "/Documents";
    ScratchDirectory::Write(chosen + "/readme.txt", "kept");
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        // This text names no directory, so it tests two things: where the chooser starts, and that
        // Escape leaves the field's text exactly as typed.
        TypeInto(d, dialog, kConfigDirectoryField, "typed freely");
        ClickItem(d, dialog, kConfigBrowseButton);
        win::HWND chooser = WaitForDialogTemplate(d, win::FILEOPENORD);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(Text(d, chooser), "Directory Browser");
        EXPECT_EQ(Text(d, Item(d, chooser, win::stc1)), scratch_.path() + "/downloads")
            << "a field that names no directory starts at the saved one";
        Key(d, "Escape");
        ASSERT_TRUE(
            d.waitUntil([] { return !win::automation::FindVisibleDialogById(win::FILEOPENORD); },
                        kProgramWaitMs));
        EXPECT_EQ(Text(d, Item(d, dialog, kConfigDirectoryField)), "typed freely");

        ClickItem(d, dialog, kConfigBrowseButton);
        chooser = WaitForDialogTemplate(d, win::FILEOPENORD);
        ASSERT_NE(chooser, nullptr);
        // The line break at the end acts as Enter and accepts the path; no button is clicked.
        TypeInto(d, chooser, win::edt1, chosen + "\n");
        ASSERT_TRUE(
            d.waitUntil([] { return !win::automation::FindVisibleDialogById(win::FILEOPENORD); },
                        kProgramWaitMs));
        EXPECT_EQ(Text(d, Item(d, dialog, kConfigDirectoryField)), chosen);
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);
        EXPECT_EQ(SettingsNow(d).directory, chosen);
    });
}

// A close of the program, from the host or SIGTERM, while the dialog is up:
// the dialog ends as Cancel and the program closes as it always does.
TEST_F(ConfigurationDialogTest, AProgramCloseEndsTheDialogAsCancelAndClosesTheProgram) {
    for (const bool bySignal : {false, true}) {
        // The first round saves the file as it closes, so the second needs the starting text
        // again.
        writeSettings(kSettings);
        const int result = runProgram("", [&](Driver& d) {
            win::HWND dialog = OpenConfiguration(d);
            ASSERT_NE(dialog, nullptr);
            TypeInto(d, dialog, kConfigAddressField, "cancelled.test");
            // The program runs inside the test process, so the signal is raised here and not sent
            // to a child.
            if (bySignal)
                raise(SIGTERM);
            else
                d.requestClose();
            // Looks every 50 ms whether the program has ended and gives up after kProgramWaitMs,
            // so a dialog that blocks the close is reported by the check below.
            for (int waited = 0; !d.ended() && waited < kProgramWaitMs; waited += 50)
                d.sleep(50);
            EXPECT_TRUE(d.ended()) << "the dialog kept the program open";
        });
        EXPECT_EQ(result, 0) << bySignal;
        EXPECT_EQ(settingsOnDisk().find("cancelled.test"), std::string::npos) << settingsOnDisk();
        // kSettings has no InitialX, so finding it proves that the file was saved on the way out.
        EXPECT_NE(settingsOnDisk().find("InitialX="), std::string::npos)
            << "closed as a close does, with the save";
    }
}

// Fault hook for the file replacement: the write step fails with ENOSPC and the other steps get 0,
// so the failure comes while the new text is being written and the old file keeps its contents.
int DiskFull(win::kernel::ReplaceStep step, void*) {
    return step == win::kernel::ReplaceStep::Write ? ENOSPC : 0;
}

// A full disk at Close Configuration: a message says so, the settings keep
// the changes and the save at exit writes them.
TEST_F(ConfigurationDialogTest, ASettingsFileThatCannotBeWrittenIsReportedAndWrittenAtExit) {
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        TypeInto(d, dialog, kConfigAddressField, "kept.test");
        // Set only after the field is filled, so the save by OK is the first to fail. The checks
        // from here to the reset are EXPECT and not ASSERT: an ASSERT would leave the lambda with
        // the hook still set, and the save at exit would fail too.
        win::kernel::SetReplaceFaultHook(DiskFull, nullptr);
        // ClickItem and not EndWith, because the dialog does not close until the message over it
        // has been answered.
        ClickItem(d, dialog, win::IDOK);
        win::HWND message = nullptr;
        EXPECT_TRUE(d.waitUntil(
            [&] {
                message = win::GetActiveWindow();
                return message && message != dialog &&
                       win::automation::WindowText(message) == "Tunnelix";
            },
            kProgramWaitMs))
            << "a message over the dialog";
        Key(d, "Enter");
        EXPECT_TRUE(d.waitUntil(
            [] { return !win::automation::FindVisibleDialogById(kConfigurationDialog); },
            kProgramWaitMs));
        // Cleared inside the run, since the program saves again as it closes and that save has to
        // succeed.
        win::kernel::SetReplaceFaultHook(nullptr, nullptr);
        EXPECT_EQ(settingsOnDisk(), kSettings);
        EXPECT_EQ(SettingsNow(d).serverAddress, "kept.test");
    });
    EXPECT_NE(settingsOnDisk().find("ServerAddress=kept.test\n"), std::string::npos)
        << settingsOnDisk();
}

// Directory holds 127 characters: a longer choice is refused with a message,
// never cut into another directory's name.
TEST_F(ConfigurationDialogTest, ADirectoryTooLongForTheFieldIsRefusedWithAMessage) {
    // The scratch path, a slash and 120 characters: over 127 as soon as the scratch path has 7 or
    // more. The last name itself stays below the usual limit of 255 for one path component.
    const std::string deep = scratch_.path() + "/" + std::string(120, 'd');
    ScratchDirectory::Write(deep + "/file", "");
    runProgram("", [&](Driver& d) {
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        const std::string before = Text(d, Item(d, dialog, kConfigDirectoryField));
        ClickItem(d, dialog, kConfigBrowseButton);
        win::HWND chooser = WaitForDialogTemplate(d, win::FILEOPENORD);
        ASSERT_NE(chooser, nullptr);
        TypeInto(d, chooser, win::edt1, deep + "\n");
        // Chooser and message share the caption "Directory Browser", so the caption alone would
        // match too early; the chooser's template must be gone as well.
        ASSERT_TRUE(d.waitUntil(
            [] {
                return !win::automation::FindVisibleDialogById(win::FILEOPENORD) &&
                       win::automation::FindVisibleWindowByCaption("Directory Browser");
            },
            kProgramWaitMs))
            << "a message in place of the chooser";
        Key(d, "Enter");
        ASSERT_TRUE(d.waitUntil(
            [] { return !win::automation::FindVisibleWindowByCaption("Directory Browser"); },
            kProgramWaitMs));
        EXPECT_EQ(Text(d, Item(d, dialog, kConfigDirectoryField)), before);
        EndWith(d, dialog, win::IDCANCEL, kConfigurationDialog);
    });
}

// The list shows a new "Differentiate gopher links" as the dialog closes:
// a directory on another host gets its own icon.
TEST_F(ConfigurationDialogTest, TheListRepaintsWithTheNewLinksSettingAtOnce) {
    // Replaces the text from SetUp so that the setting starts off and the click below turns it on.
    writeSettings("[Defaults]\nDisplayLinks=FALSE\n");
    testsupport::ScriptedServer server{testsupport::Script()};
    // Two directory entries that differ in their host: Here is on this server, Elsewhere on
    // another one. The setting is meant to show on the second.
    server.setScript(testsupport::Script().readRequest().send(
        MenuLine('1', "Here", "1/here", server.port()) +
        "1Elsewhere\t1/there\telsewhere.test\t70\r\n.\r\n"));
    runProgram("-NHome -H127.0.0.1 -P" + std::to_string(server.port()), [&](Driver& d) {
        ASSERT_TRUE(WaitForCaption(d, "Home"));
        // The first picture is taken once the program is idle, so a list still being painted
        // cannot be the cause of the difference.
        ASSERT_TRUE(d.waitIdle());
        const std::vector<std::uint32_t> before = *d.query(ClientPixels);
        win::HWND dialog = OpenConfiguration(d);
        ASSERT_NE(dialog, nullptr);
        ClickItem(d, dialog, kConfigLinksBox);
        EndWith(d, dialog, win::IDOK, kConfigurationDialog);
        // Both pictures are taken with the dialog closed, and the second without a further wait,
        // so the list must have been repainted by the time the dialog is gone.
        EXPECT_NE(*d.query(ClientPixels), before);
    });
}

}  // namespace
}  // namespace e2e
