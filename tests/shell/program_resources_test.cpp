// The program's resource script as the shell relies on it: the menu bar's
// pop-ups and entries, the accelerator table, the status texts and the
// icons and cursors the windows load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/menus/accelerator_script.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "resources/tunnelix_resources.h"

namespace {

using namespace win;

// The address of a function-local static serves as the instance handle: it is never null and is
// the same on each call, and nothing reads the byte behind it.
HINSTANCE Program() {
    static char instance;
    return reinterpret_cast<HINSTANCE>(&instance);
}

class ProgramResourcesTest : public testing::Test {
  protected:
    // This runs before each test of the fixture, so within one test process the registration is
    // repeated and has to bear that.
    void SetUp() override { RegisterTunnelixResources(); }
};

// One row of a pop-up as the tests compare it. The text is the raw resource text, with the & that
// marks the mnemonic and the tab before the shortcut.
struct Entry {
    UINT id;  // 0 for a separator
    std::string text;
    bool grayed;
};

// Reads a pop-up back through the menu calls, by position and not by id, because separators share
// the id 0 and could not be told apart.
std::vector<Entry> EntriesOf(HMENU popup) {
    std::vector<Entry> entries;
    for (int position = 0; position < GetMenuItemCount(popup); ++position) {
        // Zeroed for each entry, so an entry for which no text is written reads as an empty string
        // and not as the text of the one before. At most 79 characters and the terminator fit.
        char text[80] = {};
        GetMenuString(popup, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(popup, static_cast<UINT>(position), MF_BYPOSITION);
        // The state is a set of flags, so the grayed bit is masked out before the comparison;
        // other bits do not affect the result.
        entries.push_back({GetMenuItemID(popup, position), text, (state & MF_GRAYED) != 0});
    }
    return entries;
}

void ExpectEntries(HMENU popup, const std::vector<Entry>& expected) {
    const std::vector<Entry> actual = EntriesOf(popup);
    // The sizes must agree before the loop indexes both lists. A fatal assertion in a helper
    // leaves only the helper, so the calling test goes on to its next pop-up.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].id, expected[i].id) << "position " << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << "position " << i;
        EXPECT_EQ(actual[i].grayed, expected[i].grayed) << "position " << i;
    }
}

// Titles, order and initial grayed state are all checked, since code that picks a pop-up by
// position would act on the wrong one if an entry were moved or inserted.
TEST_F(ProgramResourcesTest, MenuBarHoldsThePopUpsAtThePositionsTheHandlersUse) {
    HMENU bar = LoadMenu(Program(), MAKEINTRESOURCE(505));
    ASSERT_NE(bar, nullptr);
    const std::vector<std::string> titles = {"&File",      "&Edit",   "&Options",
                                             "&Bookmarks", "&Recent", "&Help"};
    ASSERT_EQ(GetMenuItemCount(bar), 6);
    for (int position = 0; position < 6; ++position) {
        char text[40] = {};
        GetMenuString(bar, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(text, titles[static_cast<std::size_t>(position)]);
        const UINT state = GetMenuState(bar, static_cast<UINT>(position), MF_BYPOSITION);
        // Only position 4, Recent, starts grayed. The comparison is made at all six positions, so
        // another title that became grayed would fail as well.
        EXPECT_EQ((state & MF_GRAYED) != 0, position == 4) << titles[position];
    }

    // The third field is the state straight after loading: Save As, View Item, Alternate Views and
    // Attribute Info start grayed, while New Gopher and Exit can be chosen at once.
    ExpectEntries(GetSubMenu(bar, 0), {{305, "&New Gopher...\tCtrl+N", false},
                                       {306, "Save &As...\tCtrl+S", true},
                                       {0, "", false},
                                       {307, "&View Item\tCtrl+V", true},
                                       {308, "&Alternate Views\tCtrl+L", true},
                                       {138, "Attribute Info\tCtrl+A", true},
                                       {0, "", false},
                                       {304, "E&xit\tCtrl+Q", false}});
    ExpectEntries(
        GetSubMenu(bar, 1),
        {{302, "Cut\tCtrl+X", true}, {301, "C&opy\tCtrl+C", true}, {303, "&Paste\tCtrl+V", true}});
    ExpectEntries(GetSubMenu(bar, 2), {{311, "&Configuration...\tAlt+C", false},
                                       {313, "&Font...\tAlt+F", false},
                                       {312, "&Descriptor Box\tAlt+D", false}});
    // The closing separator counts as an entry, so Bookmarks has three rows and Recent below has
    // two. Leaving it out of the expected list fails the size check.
    ExpectEntries(GetSubMenu(bar, 3),
                  {{314, "&Add\tAlt+A", false}, {315, "&List...\tAlt+L", false}, {0, "", false}});
    ExpectEntries(GetSubMenu(bar, 4), {{316, "&Previous Site\tCtl+B", false}, {0, "", false}});
    ExpectEntries(GetSubMenu(bar, 5), {{400, "&Contents...", false},
                                       {402, "&What is Gopher+?...", false},
                                       {401, "&Navigating...", false},
                                       {403, "What's &New?...", false},
                                       {0, "", false},
                                       {309, "&About Tunnelix...", false}});
    DestroyMenu(bar);
}

// Looks up the table's script as text and runs it through the parser, so the resource and the
// parser's reading of it are checked together.
TEST_F(ProgramResourcesTest, AcceleratorTableGivesEachKeyItsCommand) {
    std::size_t length = 0;
    const char* body = res::FindResourceText("ACCELERATORS", 504, &length);
    ASSERT_NE(body, nullptr);
    std::vector<ACCEL> entries;
    menus::ScriptError error;
    // The body is passed with its length, so the parser gets exactly the resource's extent and
    // need not rely on a terminator.
    ASSERT_TRUE(menus::ParseAcceleratorScript({body, length}, &entries, &error)) << error.message;

    // The flags common to all the entries; FALT and FCONTROL are added per row. It has to stay a
    // compile-time constant, because the braces below narrow the combined int to a byte and accept
    // that only for constants that fit.
    const BYTE key = FVIRTKEY | FNOINVERT;
    // The order counts, because the entries are compared index by index. One command may have
    // several keys: Ctrl+A and Ctrl+Alt+A both give 314. Commands 310, 300 and 1025 do not occur
    // among the menu entries checked above.
    const std::vector<ACCEL> expected = {
        {key | FALT, 0xBE, 310},    {key | FCONTROL, 'A', 314}, {key | FCONTROL | FALT, 'A', 314},
        {key | FCONTROL, 'B', 316}, {key | FCONTROL, 'C', 301}, {key | FALT, 'C', 311},
        {key | FALT, 'D', 312},     {key | FALT, 'L', 315},     {key | FCONTROL, 'N', 305},
        {key | FCONTROL, 'Q', 304}, {key | FCONTROL, 'S', 306}, {key | FALT, 'S', 300},
        {key | FCONTROL, 'V', 303}, {key, 0x70, 1025},          {key | FCONTROL, 'X', 302}};
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << "entry " << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << "entry " << i;
        EXPECT_EQ(entries[i].cmd, expected[i].cmd) << "entry " << i;
    }
}

std::string String(UINT id) {
    // Zeroed first, so an id for which nothing is loaded compares as an empty string. The longest
    // text that fits is 119 characters, well above the 79 blanks of string 17.
    char text[120] = {};
    LoadString(Program(), id, text, sizeof text);
    return text;
}

TEST_F(ProgramResourcesTest, StringTableHoldsTheMenuAndStatusTexts) {
    // Ids 18 and 19 are left to the banner test below, which checks their form and not the full
    // text.
    const std::vector<std::pair<UINT, std::string>> texts = {
        {1, "&Add\tAlt+A"},
        {2, "^&Add\tCtrl+Alt+A"},
        {16, "Bookmark added to lists"},
        {17, std::string(79, ' ')},
        {20, "Connecting . . ."},
        {21, "Previous connection in progress"},
        {22, "Error activating external application"},
        {23, "Error opening capture file"},
        {24, "No corresponding application"},
        {25, "Unable to connect to host"},
        {26, "Unable to get host name"},
        {27, "Unable to initialize WINSOCK  library"},
        {28, "Unable to aquire socket"},
        {29, "No connection in place"},
        {30, "File type not implemented"},
        {31, "Data receive complete"},
        {32, "Receiving Data . . ."},
        {33, "Receiving "},
        {34, "Request Canceled."},
        {35, "Resolving host name..."},
        {36, "Too many items in directory to get"},
        {37, "This Item contains no data"},
        {38, "Item not available"},
        {39, "Load is too high, try again later"},
        {40, "Item has been moved"},
        {41, "Item is not a Gopher+ type"}};
    for (const auto& [id, text] : texts)
        EXPECT_EQ(String(id), text) << "string " << id;
}

// The two forms differ in length by three: the sign is the single byte \x99 in one and the four
// characters (tm) in the other. With both size checks the banner must therefore have 37 to 39
// characters, since 37 + 3 = 40 is the first minimised length above 39.
TEST_F(ProgramResourcesTest, BannerFitsTheBarAndItsMinimisedFormDiffersOnlyInTheSign) {
    const std::string banner = String(18);
    const std::string minimised = String(19);
    ASSERT_LE(banner.size(), 39u) << "the bar shows 39 characters";
    EXPECT_GT(minimised.size(), 39u) << "cut to 39 when shown";
    // A backward search that starts at position 0 can match only there, so this tests for a
    // prefix.
    EXPECT_EQ(banner.rfind("Tunnelix\x99  ", 0), 0u) << banner;
    EXPECT_EQ(minimised.rfind("Tunnelix(tm)  ", 0), 0u) << minimised;
    // The eight letters of the name and the one-byte sign make 9, the name and (tm) make 12. From
    // there on the two texts must be identical.
    EXPECT_EQ(banner.substr(9), minimised.substr(12));
    EXPECT_NE(banner.find("19"), std::string::npos) << "the maker's notice carries its years";
}

// The bar holds 39 characters: a text sent with a byte count must leave room
// for two blanks, the largest 32-bit count and " bytes".
TEST_F(ProgramResourcesTest, TextsShownWithAByteCountFitTheBarWithAnyCount) {
    // Two blanks, ten digits and the six characters of the unit make 18, which leaves 21 for the
    // text. String 31, "Data receive complete", has exactly 21, so one more letter would break the
    // limit.
    const std::string room = "  4294967295 bytes";
    for (const UINT id : {31u, 32u, 44u})
        EXPECT_LE(String(id).size() + room.size(), 39u) << "string " << id << ": " << String(id);
}

TEST_F(ProgramResourcesTest, EveryIconAndCursorTheWindowsLoadExists) {
    std::vector<int> icons = {200, 201, 202, 203, 204, 205, 206, 207, 299};
    for (int id = 250; id <= 268; ++id)
        icons.push_back(id);
    for (int id : icons) {
        HICON icon = LoadIcon(Program(), MAKEINTRESOURCE(static_cast<WORD>(id)));
        EXPECT_NE(icon, nullptr) << "icon " << id;
        DestroyIcon(icon);
    }
    // The id just past the range must be absent, so an icon added at 269 makes this fail until the
    // range above is extended.
    EXPECT_EQ(LoadIcon(Program(), MAKEINTRESOURCE(269)), nullptr);
    for (int id = 3000; id <= 3004; ++id) {
        HCURSOR cursor = LoadCursor(Program(), MAKEINTRESOURCE(static_cast<WORD>(id)));
        EXPECT_NE(cursor, nullptr) << "cursor " << id;
        DestroyCursor(cursor);
    }
}

TEST_F(ProgramResourcesTest, HelpTopicsAreFoundByTheHelpFileName) {
    std::size_t length = 0;
    const char* topics = res::FindResourceTextByName("HELP", "tunnelix.hlp", &length);
    ASSERT_NE(topics, nullptr);
    // Built from the pointer and the length, so the search covers the whole resource and stops at
    // its end.
    const std::string text(topics, length);
    // The blank after the number keeps a longer number from matching: "@topic 10 " would not be
    // found in "@topic 100 ".
    for (const char* context : {"@topic 100 ", "@topic 101 ", "@topic 105 ", "@topic 0 "})
        EXPECT_NE(text.find(context), std::string::npos) << context;
}

}  // namespace
