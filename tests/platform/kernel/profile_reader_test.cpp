// The profile reader against files written by hand, as users write them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/scratch_directory.h"

namespace {

// Feeds the profile reader small files and compares each lookup with the value a user would
// expect. The lines here are joined with different line ends, and every variant must answer the
// lookup table alike. The later tests write their own files to cover short buffers, absent files,
// integers, key lists and files that change on disk.
const char* const kHandWritten[] = {
    "; Settings written by hand",
    "[Defaults]",
    "   InitialX   =   120   ",
    "InitialY=80",
    "ServerDescription = \"  Spaced, quoted  \"",
    "ServerAddress='single.example'",
    "Mismatched = \"open",
    "Inner = a \"b\" c",
    "Empty =",
    "; Connect=TRUE",
    "Connect = FALSE",
    "connect = TRUE",
    "Tabbed\t=\tvalue\twith tab\t",
    "a line without an equals sign",
    "=no key",
    "",
    "[ extensions ]",
    "Total=2",
    "",
    "[DEFAULTS]",
    "Font=Courier",
    "InitialX=999",
};

// Ends every line with lineEnd, the last one included; the prefix goes before the first line.
std::string Join(const std::string& lineEnd, const std::string& prefix = "") {
    std::string text = prefix;
    for (const char* line : kHandWritten)
        text += std::string(line) + lineEnd;
    return text;
}

// An expected value of "(default)" means that the lookup must find nothing, since the test passes
// that text as its default.
struct Lookup {
    const char* section;
    const char* key;
    const char* expected;
};

// The second [DEFAULTS] section holds Font and another InitialX. Font is found there, but InitialX
// stays 120 and not 999, because the first section has it already. The header "[ extensions ]"
// matches in spite of its blanks.
const Lookup kLookups[] = {
    {"Defaults", "InitialX", "120"},  // blanks around '=' and behind the value dropped
    {"defaults", "INITIALX", "120"},  // names match without case
    {"Defaults", "ServerDescription", "  Spaced, quoted  "},
    {"Defaults", "ServerAddress", "single.example"},
    {"Defaults", "Mismatched", "\"open"},  // only a matching pair is removed
    {"Defaults", "Inner", "a \"b\" c"},
    {"Defaults", "Empty", ""},         // present but empty: not the default
    {"Defaults", "Connect", "FALSE"},  // the first of duplicate keys wins; comments never count
    {"Defaults", "Tabbed", "value\twith tab"},
    {"Defaults", "a line without an equals sign", "(default)"},
    {"Extensions", "Total", "2"},
    {"Defaults", "Font", "Courier"},  // a repeated section is searched after the first
    {"Defaults", "Missing", "(default)"},
    {"Nowhere", "InitialX", "(default)"},
    {"Defaults", "; Connect", "(default)"},
};

// The parameter is the complete text of the file, not a file name.
class HandWrittenFile : public testing::TestWithParam<std::string> {};

TEST_P(HandWrittenFile, EveryLookupGivesTheExpectedValue) {
    ScratchDirectory scratch;
    ScratchDirectory::Write(scratch.inConfig("hand.ini"), GetParam());
    for (const Lookup& lookup : kLookups) {
        char value[64];
        int length = win::GetPrivateProfileString(lookup.section, lookup.key, "(default)", value,
                                                  sizeof value, "hand.ini");
        EXPECT_STREQ(value, lookup.expected) << lookup.section << "/" << lookup.key;
        // The returned length leaves out the terminator.
        EXPECT_EQ(length, static_cast<int>(std::string(lookup.expected).size()));
    }
}

std::string LineEndName(const testing::TestParamInfo<std::string>& info) {
    // Chosen by index, so the order must be the same as that of the values in the instantiation
    // below.
    const char* const names[] = {"LF", "CRLF", "CRLFWithByteOrderMark", "NoFinalLineEnd"};
    return names[info.index];
}

// The third text begins with the three bytes of a UTF-8 byte order mark. The fourth loses its last
// "\n", so "InitialX=999" runs up to the end of the file.
INSTANTIATE_TEST_SUITE_P(LineEnds, HandWrittenFile,
                         testing::Values(Join("\n"), Join("\r\n"), Join("\r\n", "\xEF\xBB\xBF"),
                                         Join("\n").substr(0, Join("\n").size() - 1)),
                         LineEndName);

TEST(ProfileReader, CutsValueAndDefaultToTheBufferSize) {
    ScratchDirectory scratch;
    ScratchDirectory::Write(scratch.inConfig("cut.ini"), "[S]\nKey=single.example\n");
    char value[4];
    // A buffer of 4 holds three characters and the terminator. The default is cut in the same way,
    // and a size of 1 leaves room for the terminator alone.
    EXPECT_EQ(win::GetPrivateProfileString("S", "Key", "", value, 4, "cut.ini"), 3);
    EXPECT_STREQ(value, "sin");
    EXPECT_EQ(win::GetPrivateProfileString("S", "Absent", "default", value, 4, "cut.ini"), 3);
    EXPECT_STREQ(value, "def");
    EXPECT_EQ(win::GetPrivateProfileString("S", "Key", "", value, 1, "cut.ini"), 0);
    EXPECT_STREQ(value, "");
}

TEST(ProfileReader, AbsentFileGivesTheDefaults) {
    ScratchDirectory scratch;
    char value[16] = "junk";
    // A null default acts as an empty string.
    EXPECT_EQ(win::GetPrivateProfileString("S", "K", nullptr, value, sizeof value, "none.ini"), 0);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(win::GetPrivateProfileString("S", "K", " ", value, sizeof value, "none.ini"), 1);
    EXPECT_STREQ(value, " ");  // a default is copied as given, blanks and all
    EXPECT_EQ(static_cast<int>(win::GetPrivateProfileInt("S", "K", -17, "none.ini")), -17);
    // Looking up a value must not create the file.
    EXPECT_FALSE(ScratchDirectory::Exists(scratch.inConfig("none.ini")));
}

TEST(ProfileReader, IntegersReadTheirLeadingDigits) {
    struct Case {
        const char* text;
        int expected;
    };
    // Text without leading digits gives 0 and not the default of 99, because the key is present. A
    // sign counts only directly before a digit, so "- 3" is 0. Quotes are removed before the
    // number is read, and numbers too large for an int stop at its limits.
    const Case cases[] = {
        {"42", 42},
        {"-17", -17},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"\"8\"", 8},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"007", 7},
    };
    ScratchDirectory scratch;
    std::string file = "[N]\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The index makes the key, so the first case becomes "K0=42" and the second "K1=-17".
        file += "K" + std::to_string(i) + "=" + cases[i].text + "\n";
    }
    ScratchDirectory::Write(scratch.inConfig("n.ini"), file);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string key = "K" + std::to_string(i);
        EXPECT_EQ(static_cast<int>(win::GetPrivateProfileInt("N", key.c_str(), 99, "n.ini")),
                  cases[i].expected)
            << cases[i].text;
    }
    EXPECT_EQ(static_cast<int>(win::GetPrivateProfileInt("N", "Absent", 99, "n.ini")), 99);
}

TEST(ProfileReader, NullKeyListsTheKeyNamesOfTheSection) {
    ScratchDirectory scratch;
    // The comment line is not listed, and ALPHA is left out as a repeat of Alpha.
    ScratchDirectory::Write(scratch.inConfig("k.ini"), "[S]\nAlpha=1\n;x=2\nbeta=2\nALPHA=3\n");
    char names[32];
    int length = win::GetPrivateProfileString("S", nullptr, "", names, sizeof names, "k.ini");
    // Each name ends with a zero and one more zero ends the list. The length is 5 + 1 + 4 + 1 = 11
    // without that last zero, so one character more is compared.
    EXPECT_EQ(std::string(names, static_cast<std::size_t>(length) + 1),
              std::string("Alpha\0beta\0\0", 12));
    EXPECT_EQ(length, 11);

    // Alpha and its zero fill 6 of the 8 bytes, and nothing of beta may appear. The last two bytes
    // still held "be" from the call before, so both must have been cleared.
    length = win::GetPrivateProfileString("S", nullptr, "", names, 8, "k.ini");
    EXPECT_EQ(length, 6);
    EXPECT_EQ(std::string(names, 8), std::string("Alpha\0\0\0", 8));
}

TEST(ProfileReader, FileChangedOnDiskIsReadAgain) {
    ScratchDirectory scratch;
    std::string path = scratch.inConfig("c.ini");
    ScratchDirectory::Write(path, "[S]\nK=old\n");
    char value[16];
    win::GetPrivateProfileString("S", "K", "", value, sizeof value, "c.ini");
    EXPECT_STREQ(value, "old");
    // The new text also differs in length, 18 bytes against 10, so the file size changes even if
    // both writes get the same time stamp.
    ScratchDirectory::Write(path, "[S]\nK=newer value\n");
    win::GetPrivateProfileString("S", "K", "", value, sizeof value, "c.ini");
    EXPECT_STREQ(value, "newer value");
}

TEST(ProfileReader, PathWithSlashIsUsedAsGiven) {
    ScratchDirectory scratch;
    // The file lies outside the configuration directory, so it is found only if the path is not
    // joined to that directory.
    std::string path = scratch.path() + "/elsewhere.ini";
    ScratchDirectory::Write(path, "[S]\nK=here\n");
    char value[16];
    win::GetPrivateProfileString("S", "K", "", value, sizeof value, path.c_str());
    EXPECT_STREQ(value, "here");
}

}  // namespace
