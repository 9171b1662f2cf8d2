// The ACCELERATORS block grammar, including the program's own table.
#include "platform/menus/accelerator_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace win::menus {
namespace {

// Feeds accelerator lines to ParseAcceleratorScript and checks either the ACCEL entries or the
// error that comes back. GoodEntry rows are parsed alone and must yield one entry equal to the
// expected one; BadEntry rows are placed in a larger script that must be refused as a whole. A
// last test reads a complete BEGIN/END block. Entries are compared field by field here, since a
// plain struct brings no equality of its own.
bool operator==(const ACCEL& a, const ACCEL& b) {
    return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd;
}

struct GoodEntry {
    const char* line;
    ACCEL expected;
};

// Names the cases in test listings: letters and digits of the text, '_' for the rest.
void PrintLetters(const char* text, std::ostream* os) {
    // The cast matters because isalnum is undefined for negative values, which a signed char can
    // hold.
    for (const char* c = text; *c; ++c)
        *os << (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// GoodEntry; otherwise the listing shows the raw bytes of the struct.
void PrintTo(const GoodEntry& entry, std::ostream* os) {
    PrintLetters(entry.line, os);
}

class AcceleratorEntries : public ::testing::TestWithParam<GoodEntry> {};

TEST_P(AcceleratorEntries, Parse) {
    std::vector<ACCEL> entries;
    ScriptError error;
    ASSERT_TRUE(ParseAcceleratorScript(GetParam().line, &entries, &error)) << error.message;
    // Has to be an ASSERT, because the next step indexes entries[0].
    ASSERT_EQ(entries.size(), 1u);
    const ACCEL& got = entries[0];
    // The fVirt byte is widened to int so that a failure prints a number and not a character.
    EXPECT_TRUE(got == GetParam().expected)
        << "fVirt " << int(got.fVirt) << " key " << got.key << " cmd " << got.cmd;
}

// With VIRTKEY a quoted letter is stored in upper case, so "a" gives 'A'; without it the character
// stays as written, so "q" gives 'q'. A caret makes a control character: "^C" is 'C' (67) minus
// 64, which is 3. Cases are named by index because the lines hold characters that a test name may
// not contain.
INSTANTIATE_TEST_SUITE_P(
    Forms, AcceleratorEntries,
    ::testing::Values(
        GoodEntry{"VK_RETURN, 306, VIRTKEY, CONTROL", {FVIRTKEY | FCONTROL, 0x0D, 306}},
        GoodEntry{"\"N\", 305, VIRTKEY, CONTROL", {FVIRTKEY | FCONTROL, 'N', 305}},
        GoodEntry{"\"a\", 314, VIRTKEY, CONTROL, ALT", {FVIRTKEY | FCONTROL | FALT, 'A', 314}},
        GoodEntry{"VK_OEM_PERIOD, 310, VIRTKEY, ALT, NOINVERT",
                  {FVIRTKEY | FALT | FNOINVERT, 0xBE, 310}},
        GoodEntry{"VK_F1, 1025, VIRTKEY", {FVIRTKEY, 0x70, 1025}},
        GoodEntry{"VK_F12, 1, VIRTKEY, SHIFT", {FVIRTKEY | FSHIFT, 0x7B, 1}},
        GoodEntry{"0x2E, 7, VIRTKEY", {FVIRTKEY, 0x2E, 7}}, GoodEntry{"\"^C\", 301", {0, 3, 301}},
        GoodEntry{"\"q\", 2, ASCII, ALT", {FALT, 'q', 2}}, GoodEntry{"65, 3", {0, 65, 3}}),
    [](const auto& info) { return std::to_string(info.index); });

struct BadEntry {
    const char* line;
    const char* message;
};

void PrintTo(const BadEntry& entry, std::ostream* os) {
    PrintLetters(entry.message, os);
}

class AcceleratorErrors : public ::testing::TestWithParam<BadEntry> {};

TEST_P(AcceleratorErrors, RefuseTheTable) {
    std::vector<ACCEL> entries;
    ScriptError error;
    std::string script = std::string("VK_F1, 1, VIRTKEY\n") + GetParam().line + "\n";
    EXPECT_FALSE(ParseAcceleratorScript(script, &entries, &error));
    // A table is all or nothing: the good VK_F1 entry must not survive the error on the next line.
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

// Each message is only a fragment that the error must contain, so the parser may add details
// around it. The id 99999 is refused because a command id has 16 bits and ends at 65535.
INSTANTIATE_TEST_SUITE_P(Malformed, AcceleratorErrors,
                         ::testing::Values(BadEntry{"VK_NOSUCH, 1, VIRTKEY", "unknown key"},
                                           BadEntry{"VK_RETURN, 1", "needs VIRTKEY"},
                                           BadEntry{"\"N\", 1, VIRTKEY, CTRL", "unknown flag"},
                                           BadEntry{"\"N\", 1, CONTROL", "need VIRTKEY"},
                                           BadEntry{"\"^C\", 1, VIRTKEY", "one character"},
                                           BadEntry{"\"^1\", 1", "needs a letter"},
                                           BadEntry{"\"NO\", 1", "one character"},
                                           BadEntry{"\".\", 1, VIRTKEY", "letter or digit"},
                                           BadEntry{"VK_F1 1 VIRTKEY", "expected key, id"},
                                           BadEntry{"VK_F1, 99999, VIRTKEY", "bad command id"},
                                           BadEntry{"\"N\", 1, VIRTKEY, ASCII",
                                                    "both ASCII and VIRTKEY"},
                                           BadEntry{"VK_F1, 1, VIRTKEY, \"x\"", "expected a flag"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(AcceleratorScript, ReadsTheProgramsTable) {
    // The raw string begins with a line break, so the parser also has to accept an empty line
    // before BEGIN.
    const char* table = R"(
BEGIN
    VK_OEM_PERIOD, 310, VIRTKEY, ALT, NOINVERT
    "A", 314, VIRTKEY, CONTROL, NOINVERT
    "A", 314, VIRTKEY, CONTROL, ALT, NOINVERT
    "B", 316, VIRTKEY, CONTROL, NOINVERT
    VK_F1, 1025, VIRTKEY, NOINVERT
END
)";
    std::vector<ACCEL> entries;
    ScriptError error;
    ASSERT_TRUE(ParseAcceleratorScript(table, &entries, &error)) << error.message;
    ASSERT_EQ(entries.size(), 5u);
    // Entries keep the order of the script: index 2 is the second "A" line, which differs from
    // index 1 by FALT alone.
    EXPECT_EQ(entries[2].fVirt, FVIRTKEY | FCONTROL | FALT | FNOINVERT);
    EXPECT_EQ(entries[4].cmd, 1025);
}

}  // namespace
}  // namespace win::menus
