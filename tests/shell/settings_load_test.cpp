// Reading tunnelix.ini: defaults for everything absent, the read widths, the
// association count bounding the read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/settings_fixture.h"

namespace {

// A plain copy of one association with value comparison, so whole lists can be compared in a
// single expectation.
struct Row {
    std::string extension;
    char type;
    std::string application;
    int execute;
    bool operator==(const Row&) const = default;
};

// Walks the list from the node after the head. The head is no association of its own and is not
// counted. The texts are copied out, so the rows stay valid after the list is released.
std::vector<Row> AssociationRows() {
    std::vector<Row> rows;
    for (Association* node = Settings.Associations->next; node; node = node->next) {
        rows.push_back({std::string(node->extension.view()), node->type,
                        std::string(node->application.view()), node->execute});
    }
    return rows;
}

const std::vector<Row> kBuiltIn = {
    {"TXT", '0', "notepad.exe", 1},
    {"HQX", '4', "", 0},
    {"EXE", '5', "", 0},
    {"ZIP", '5', "", 0},
    {"UUE", '6', "wincode.exe", 1},
    {"", '8', "wtnvt.exe -t vt100 %1 %2", 1},
    {"GIF", 'g', "lview31.exe", 1},
    {"GIF", 'I', "lview31.exe", 1},
    {"JPG", 'I', "lview31.exe", 1},
    {"WAV", 's', "soundrec.exe", 1},
    {"MPG", ';', "dmwf.exe", 1},
    {"MOV", ';', "player.exe", 1},
};

TEST_F(SettingsTest, WithoutASettingsFileEverythingHasItsDefault) {
    loadFileSettings();
    EXPECT_EQ(Settings.InitialX, 100);
    EXPECT_EQ(Settings.InitialY, 100);
    EXPECT_EQ(Settings.InitialWidth, 512);
    EXPECT_EQ(Settings.InitialHeight, 384);
    EXPECT_EQ(Settings.State, 2);
    EXPECT_EQ(Settings.ServerDescription, kDefaultServerDescription);
    EXPECT_EQ(Settings.ServerAddress, kDefaultServerAddress);
    EXPECT_EQ(Settings.ServerPort, 70);
    // The current server starts as a copy of the default server, so with no file both sets hold
    // the same values.
    EXPECT_EQ(Settings.CurrentDescription, kDefaultServerDescription);
    EXPECT_EQ(Settings.CurrentAddress, kDefaultServerAddress);
    EXPECT_EQ(Settings.CurrentPort, 70);
    EXPECT_EQ(Settings.CurrentType, '1');
    EXPECT_EQ(Settings.CurrentSelector, "");
    EXPECT_EQ(Settings.Connect, 0);
    EXPECT_EQ(Settings.DisplayLinks, 0);
    // The default directory lies under the scratch home, and loading also creates it, as the next
    // line checks.
    EXPECT_EQ(Settings.Directory, scratch_.path() + "/downloads");
    EXPECT_TRUE(std::filesystem::is_directory(scratch_.path() + "/downloads"));
    // The head node carries the type 3 and stands before the first row; the count of 12 below does
    // not include it.
    EXPECT_EQ(Settings.Associations->type, '3');
    EXPECT_EQ(Settings.AssociationCount, 12);
    EXPECT_EQ(AssociationRows(), kBuiltIn);
    EXPECT_EQ(Shell.BookmarkCount, 0);
    EXPECT_EQ(Shell.BookmarkList->next, nullptr);
    EXPECT_FALSE(ScratchDirectory::Exists(settingsPath()));  // reading writes nothing
}

// Loading from nothing leaves the built-in rows only in memory; the first save puts them on disk.
// Numbering starts at 0, so twelve rows end with Execute11.
TEST_F(SettingsTest, TheFirstSaveWritesTheBuiltInAssociations) {
    loadFileSettings();
    SaveSettings(1, win::RECT{10, 20, 610, 420});
    std::string file = settingsOnDisk();
    EXPECT_NE(
        file.find("[Extensions]\nTotal=12\nExtension0=TXT\nType0=0\nApplication0=notepad.exe\n"
                  "Execute0=TRUE\nExtension1=HQX\nType1=4\nApplication1=\nExecute1=FALSE\n"),
        std::string::npos)
        << file;
    EXPECT_NE(file.find("Extension5=\nType5=8\nApplication5=wtnvt.exe -t vt100 %1 %2\n"),
              std::string::npos);
    EXPECT_NE(file.find("Execute11=TRUE\n"), std::string::npos);

    restart();
    loadFileSettings();
    EXPECT_EQ(AssociationRows(), kBuiltIn);  // empty values come back empty, not as blanks
}

// Row 0 holds the old command text and comes back with %2 added. Row 1 has the same beginning but
// ends in -x, and row 2 has type 8 with another program; both come back as written, so a user's
// own command is not changed.
TEST_F(SettingsTest, TheFormerBuiltInTerminalRowReadsAsTheOneThatPassesThePort) {
    writeSettings(
        "[Extensions]\nTotal=3\n"
        "Extension0=\nType0=8\nApplication0=wtnvt.exe -t vt100 %1\nExecute0=TRUE\n"
        "Extension1=\nType1=T\nApplication1=wtnvt.exe -t vt100 %1 -x\nExecute1=TRUE\n"
        "Extension2=\nType2=8\nApplication2=ssh %1\nExecute2=TRUE\n");
    loadFileSettings();
    EXPECT_EQ(AssociationRows(), (std::vector<Row>{{"", '8', "wtnvt.exe -t vt100 %1 %2", 1},
                                                   {"", 'T', "wtnvt.exe -t vt100 %1 -x", 1},
                                                   {"", '8', "ssh %1", 1}}));
}

TEST_F(SettingsTest, OnlyTheExactTextTrueSwitchesOn) {
    struct Case {
        const char* text;
        int expected;
    };
    // The comparison is case-sensitive and takes the whole value, but blanks around it are dropped
    // first: "  TRUE  " counts while "TRUEISH" does not. Anything else, including 1 and an empty
    // value, means off.
    const Case cases[] = {{"TRUE", 1}, {"true", 0},     {"True", 0},    {"FALSE", 0},
                          {"1", 0},    {"  TRUE  ", 1}, {"TRUEISH", 0}, {"", 0}};
    for (const Case& c : cases) {
        writeSettings(std::string("[Defaults]\nConnect=") + c.text + "\nDisplayLinks=" + c.text +
                      "\n");
        loadFileSettings();
        EXPECT_EQ(Settings.Connect, c.expected) << c.text;
        EXPECT_EQ(Settings.DisplayLinks, c.expected) << c.text;
        // Clears the loaded state so the next round's values can come only from its own file.
        restart();
    }
}

// The file holds six complete groups but Total says 3, so E0 to E2 are read and E3 to E5 are
// passed over although their keys are present.
TEST_F(SettingsTest, TotalBoundsTheAssociationsRead) {
    std::string file = "[Extensions]\nTotal=3\n";
    for (int n = 0; n < 6; ++n) {
        std::string i = std::to_string(n);
        file += "Extension" + i + "=E" + i + "\nType" + i + "=9\nApplication" + i + "=app" + i +
                ".exe %1\nExecute" + i + "=TRUE\n";
    }
    writeSettings(file);
    loadFileSettings();
    EXPECT_EQ(Settings.AssociationCount, 3);
    EXPECT_EQ(AssociationRows(), (std::vector<Row>{{"E0", '9', "app0.exe %1", 1},
                                                   {"E1", '9', "app1.exe %1", 1},
                                                   {"E2", '9', "app2.exe %1", 1}}));
}

// An absent extension, type or application reads as one blank, unlike an empty value, which stays
// empty. The type keeps only the first character, so "gif picture" gives g, and the lower-case
// "true" does not switch execution on.
TEST_F(SettingsTest, AbsentAssociationKeysGiveBlanksAndNoExecute) {
    writeSettings("[Extensions]\nTotal=2\nType0=gif picture\nExecute0=true\nExtension1=TXT\n");
    loadFileSettings();
    EXPECT_EQ(AssociationRows(), (std::vector<Row>{{" ", 'g', " ", 0}, {"TXT", ' ', " ", 0}}));
}

// A negative total is treated like a missing one: the twelve built-in rows take its place, and the
// count is set to match them.
TEST_F(SettingsTest, ACorruptCountReadsAsNoAssociationsAtAll) {
    writeSettings("[Extensions]\nTotal=-4\n");
    loadFileSettings();
    EXPECT_EQ(Settings.AssociationCount, 12);
    EXPECT_EQ(AssociationRows(), kBuiltIn);
}

// Each text is 300 characters long in the file. The lengths kept are one below 128, 80, 10 and
// 256, just as the font name keeps 19 of 20. The current description is checked as well, because
// it is copied from the server description and must carry the same cut.
TEST_F(SettingsTest, ValuesAreCutToTheirReadWidths) {
    std::string longText(300, 'x');
    writeSettings("[Defaults]\nServerDescription=" + longText + "\nServerAddress=" + longText +
                  "\nDirectory=" + longText + "\n[Extensions]\nTotal=1\nExtension0=" + longText +
                  "\nApplication0=" + longText + "\n");
    loadFileSettings();
    EXPECT_EQ(Settings.ServerDescription.size(), 127u);
    EXPECT_EQ(Settings.CurrentDescription.size(), 127u);
    EXPECT_EQ(Settings.ServerAddress.size(), 79u);
    EXPECT_EQ(Settings.Directory.size(), 127u);
    EXPECT_EQ(Settings.Associations->next->extension.size(), 9u);
    EXPECT_EQ(Settings.Associations->next->application.size(), 255u);
}

// The window code adds and subtracts these, so extremes are held to 16 bits.
TEST_F(SettingsTest, ExtremePlacementValuesAreHeldToWindowCoordinates) {
    writeSettings(
        "[Defaults]\nInitialX=2147483647\nInitialY=-2147483648\nInitialWidth=-5\n"
        "InitialHeight=99999999999\n");
    loadFileSettings();
    EXPECT_EQ(Settings.InitialX, 32767);
    // The lower limit is -32767 and not -32768, so the range is symmetrical and a negated value
    // still fits 16 bits. A negative width becomes 0, and a height too long for 32 bits ends at
    // the upper limit.
    EXPECT_EQ(Settings.InitialY, -32767);
    EXPECT_EQ(Settings.InitialWidth, 0);
    EXPECT_EQ(Settings.InitialHeight, 32767);
}

// Section and key names are found whatever their case, as [defaults] and serveraddress show. A
// blank inside a value is kept, and a small negative position is valid. InitialHeight is absent
// and takes its default of 384 although the width beside it is set.
TEST_F(SettingsTest, ServerAndDirectoryComeFromTheFile) {
    writeSettings(
        "[defaults]\nserveraddress=gopher.example.org\nServerPort=7070\n"
        "ServerDescription=Example\nDirectory=/srv/gopher files\nInitialX=-4\n"
        "InitialWidth=800\nState=0\n");
    loadFileSettings();
    EXPECT_EQ(Settings.CurrentAddress, "gopher.example.org");
    EXPECT_EQ(Settings.CurrentPort, 7070);
    EXPECT_EQ(Settings.CurrentDescription, "Example");
    EXPECT_EQ(Settings.Directory, "/srv/gopher files");
    EXPECT_EQ(Settings.InitialX, -4);
    EXPECT_EQ(Settings.InitialWidth, 800);
    EXPECT_EQ(Settings.InitialHeight, 384);
    EXPECT_EQ(Settings.State, 0);
}

}  // namespace
