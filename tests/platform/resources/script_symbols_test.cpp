/*
 * Checks ResolveScriptSymbols, which replaces named constants in a resource script by their
 * numbers before the script is parsed. Definitions come from #define lines in the script and from
 * headers it includes, which are fetched through a callback. Here ReadHeader serves them from a
 * map, so no files are needed. Good scripts are compared as whole output text, and bad ones by the
 * file, line and message of the error.
 */
#include "platform/resources/script_symbols.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace win::res {
namespace {

// Header texts by the name used in an include line. Only ids.h is good; the rest each serve a
// failure case. Line numbers in those cases count lines of these texts, so adding a line here
// shifts them.
const std::map<std::string, std::string> kHeaders = {
    {"ids.h",
     "// The ids.\n"
     "#pragma once\n"
     "#include \"platform/base/types.h\"\n"
     "\n"
     "enum CommandId : win::UINT {\n"
     "    kCmdCopy = 301,  // Edit > Copy\n"
     "    kCmdExit = 0x130,\n"
     "};\n"
     "inline constexpr int kMenu = 505;\n"
     "inline constexpr win::DWORD kCopyAlias = kCmdCopy;\n"
     "#define kAbout 100\n"},
    {"no_value.h", "enum Id {\n    kFirst,\n};\n"},
    {"open_enum.h", "\nenum Id : int {\n    kFirst = 1,\n"},
    {"code.h", "#pragma once\nint Twice(int x);\n"},
    {"twice.h", "#define kCmdCopy 302\n"},
    {"bad_value.h", "inline constexpr int kBig = 0x100000000;\n"},
};

// The callback given to the resolver. Returning false stands for a header that cannot be read, and
// the text is then left as it was.
bool ReadHeader(const std::string& name, std::string* text) {
    const auto it = kHeaders.find(name);
    if (it == kHeaders.end())
        return false;
    *text = it->second;
    return true;
}

// For scripts that must resolve. A failure is recorded with its place but does not stop the test,
// and the text gathered so far is returned for comparison.
std::string Resolved(const std::string& script) {
    ResolvedScript resolved;
    SymbolError error;
    EXPECT_TRUE(ResolveScriptSymbols(script, "test.rc", ReadHeader, &resolved, &error))
        << error.file << ":" << error.line << ": " << error.message;
    return resolved.text;
}

TEST(ScriptSymbols, NamesBecomeTheirNumbersAndDirectiveLinesStayAsEmptyLines) {
    ResolvedScript resolved;
    ASSERT_TRUE(
        ResolveScriptSymbols("#include \"ids.h\"\n"
                             "#define kHelp 1025\n"
                             "MENU kMenu\n"
                             "    MENUITEM \"kCmdCopy\\\"kCmdCopy\", kCmdCopy, GRAYED\n"
                             "    MENUITEM \"E&xit\", kCmdExit\n"
                             "END\n"
                             "ICON kHelp, kCopyAlias|kAbout\n",
                             "test.rc", ReadHeader, &resolved, nullptr));
    // The include and define lines become empty lines, so later errors still carry the script's
    // own line numbers. The hex value 0x130 comes out as decimal 304, and kCopyAlias gives 301 by
    // way of kCmdCopy. Names inside quotes stay, even after an escaped quote, which must not end
    // the string.
    EXPECT_EQ(resolved.text,
              "\n"
              "\n"
              "MENU 505\n"
              "    MENUITEM \"kCmdCopy\\\"kCmdCopy\", 301, GRAYED\n"
              "    MENUITEM \"E&xit\", 304\n"
              "END\n"
              "ICON 1025, 301|100\n");
    // Only the header named by the script is listed. The include inside ids.h is not followed, for
    // ReadHeader does not know that name and the call still succeeds.
    EXPECT_EQ(resolved.includes, std::vector<std::string>{"ids.h"});
}

TEST(ScriptSymbols, CommentsFileNamesAndUndefinedNamesAreLeftAlone) {
    // A name is replaced only where it stands as a word of its own. In the path
    // icons/kIcon-back.xpm both "icons" and "kIcon" are defined, yet the path must come through
    // whole. "Named" has no definition and is passed on without an error.
    EXPECT_EQ(Resolved("#define icons 1\n"
                       "#define kIcon 200\n"
                       "# kIcon stands for the back button\n"
                       "ICON kIcon icons/kIcon-back.xpm\n"
                       "ICON Named \"kIcon.xpm\"\n"),
              "\n\n# kIcon stands for the back button\nICON 200 icons/kIcon-back.xpm\n"
              "ICON Named \"kIcon.xpm\"\n");
}

struct Failure {
    const char* name;
    const char* script;
    const char* file;
    // Counted from 1 within the file named above, which may be the header rather than the script.
    int line;
    const char* message;  // a part of it
};

class ScriptSymbolFailures : public testing::TestWithParam<Failure> {};

// An error in a header must name that header, so the file is compared as well as the line.
TEST_P(ScriptSymbolFailures, SayWhereAndWhy) {
    ResolvedScript resolved;
    SymbolError error;
    EXPECT_FALSE(ResolveScriptSymbols(GetParam().script, "test.rc", ReadHeader, &resolved, &error));
    EXPECT_EQ(error.file, GetParam().file);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.message.find(GetParam().message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSymbolFailures,
    testing::Values(
        Failure{"MissingHeader", "\n#include \"none.h\"\n", "test.rc", 2, "cannot read 'none.h'"},
        Failure{"UnquotedInclude", "#include <ids.h>\n", "test.rc", 1, "double quotes"},
        Failure{"DefineWithoutValue", "#define kOnly\n", "test.rc", 1, "a name and a value"},
        Failure{"DefineOfANumber", "#define 12 13\n", "test.rc", 1, "'12' is not a name"},
        Failure{"UnknownValue", "#define kA kB\n", "test.rc", 1, "'kB' is not a number"},
        Failure{"DefinedTwice", "#include \"ids.h\"\n#include \"twice.h\"\n", "twice.h", 1,
                "'kCmdCopy' is defined twice; first at ids.h:6"},
        Failure{"EnumEntryWithoutValue", "#include \"no_value.h\"\n", "no_value.h", 2,
                "'kFirst' wants '= VALUE'"},
        Failure{"EnumNeverClosed", "#include \"open_enum.h\"\n", "open_enum.h", 2,
                "enum without its closing"},
        Failure{"CodeInAHeader", "#include \"code.h\"\n", "code.h", 2, "not a constant"},
        Failure{"ValueTooLarge", "#include \"bad_value.h\"\n", "bad_value.h", 1,
                "'0x100000000' is not a number"}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

}  // namespace
}  // namespace win::res
