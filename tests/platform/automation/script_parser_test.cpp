/*
 * Checks two stages of reading a script: ParseScript splits the text into numbered lines of verb
 * and arguments, and CheckScript judges whether the verbs exist and their arguments fit. The
 * helper Parse serves texts that must parse. Tests of malformed input call ParseScript or
 * LoadScript directly and look at the reported line, and for bad quotes at the reason too.
 */
#include "platform/automation/script_parser.h"

#include <gtest/gtest.h>

#include "platform/automation/script_runner.h"

namespace win::automation {
namespace {

Script Parse(std::string_view text) {
    Script script;
    ScriptError error;
    // A failure is recorded but does not stop the test, so tests that index into lines assert
    // their count first.
    EXPECT_TRUE(ParseScript(text, "t.script", &script, &error)) << error.reason;
    return script;
}

TEST(ScriptParser, SplitsWordsKeepsQuotedBlanksAndNumbersLines) {
    const Script script = Parse(
        "# start\n"
        "\n"
        "click 100 200\r\n"
        "   expect-text 101 \"Key: Ctrl+B\"\n"
        "wait-window \"Say \\\"hi\\\"\\t\\x41\" 500\n");
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_EQ(script.lines[0].number, 3);
    EXPECT_EQ(script.lines[0].verb, "click");
    // The line ends in CR LF, and the CR must not stick to "200".
    EXPECT_EQ(script.lines[0].args, (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(script.lines[1].number, 4);
    EXPECT_EQ(script.lines[1].args, (std::vector<std::string>{"101", "Key: Ctrl+B"}));
    // Inside quotes \" gives a quote, \t a tab and \x41 the letter A; numbers stay text at this
    // stage.
    EXPECT_EQ(script.lines[2].args, (std::vector<std::string>{"Say \"hi\"\tA", "500"}));
}

TEST(ScriptParser, SkipsAByteOrderMark) {
    // These three bytes are the UTF-8 byte order mark. The C++ escape ends at the 'i' of idle; a
    // verb starting with a to f would be read as more hex digits.
    const Script script = Parse("\xEF\xBB\xBFidle\n");
    ASSERT_EQ(script.lines.size(), 1u);
    EXPECT_EQ(script.lines[0].verb, "idle");
}

TEST(ScriptParser, TypeTakesTheRestOfTheLineAsWritten) {
    const Script script = Parse(
        "type gopher.floodgap.com  # not a comment\n"
        "type \"two\\nlines\"\n"
        "type\n");
    ASSERT_EQ(script.lines.size(), 3u);
    // The rest of the line is one argument, so the double blank and the # survive.
    EXPECT_EQ(script.lines[0].args,
              (std::vector<std::string>{"gopher.floodgap.com  # not a comment"}));
    // A quoted rest still loses its quotes and has its escapes resolved.
    EXPECT_EQ(script.lines[1].args, (std::vector<std::string>{"two\nlines"}));
    // A bare type gets one empty argument, not an empty list.
    EXPECT_EQ(script.lines[2].args, (std::vector<std::string>{""}));
}

TEST(ScriptParser, ReportsTheLineOfAMalformedQuote) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    // \x4 is followed by the closing quote, so one hex digit is lacking. The last text stops right
    // after a backslash, which counts as an unclosed quote and not as an unknown escape.
    for (const Case& c : {Case{"idle\nexpect-text \"open\n", 2, "unclosed quote"},
                          Case{"expect-text \"a\\q\"\n", 1, "unknown escape \\q"},
                          Case{"idle\nidle\nexpect-text \"\\x4\"\n", 3, "\\x wants two hex digits"},
                          Case{"expect-text \"ends in backslash\\", 1, "unclosed quote"}}) {
        Script script;
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.text, "t", &script, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.reason, c.reason) << c.text;
    }
}

TEST(ScriptParser, AnUnreadableFileIsAnError) {
    Script script;
    ScriptError error;
    EXPECT_FALSE(LoadScript("/nonexistent/dir/x.script", &script, &error));
    EXPECT_EQ(error.line, 0);
}

TEST(CheckScript, KnowsEveryVerbAndTheShapeOfItsArguments) {
    struct Case {
        const char* line;
        bool valid;
    };
    // The point is optional for rclick and wheel, but half a point is refused, as "dblclick 3" is.
    // Key names and menu states are checked here as well, so "key Ctrl+Nope" fails without being
    // run.
    for (const Case& c : {Case{"click 1 2", true},
                          Case{"click 1", false},
                          Case{"click x y", false},
                          Case{"rclick", true},
                          Case{"rclick 3 4", true},
                          Case{"dblclick 3", false},
                          Case{"wheel -120", true},
                          Case{"wheel -120 5 6", true},
                          Case{"key Ctrl+B Down Enter", true},
                          Case{"key", false},
                          Case{"key Ctrl+Nope", false},
                          Case{"type anything at all", true},
                          Case{"idle", true},
                          Case{"idle now", false},
                          Case{"sleep 100", true},
                          Case{"wait-window \"Tunnelix demo\"", true},
                          Case{"wait-window \"Tunnelix demo\" 500", true},
                          Case{"wait-text 101 \"Key: *\" 500", true},
                          Case{"expect-text \"Caption\"", true},
                          Case{"expect-text 101 \"Key: B\"", true},
                          Case{"expect-items 5", true},
                          Case{"expect-items 5 \"a\" \"b\"", true},
                          Case{"expect-menu \"File>Open\" grayed checked", true},
                          Case{"expect-menu \"File>Open\" purple", false},
                          Case{"screenshot out.png", true},
                          Case{"close", true},
                          Case{"explode", false}}) {
        // Each text is well formed for the parser, so a refusal can only come from CheckScript.
        Script script = Parse(c.line);
        ScriptError error;
        EXPECT_EQ(CheckScript(script, &error), c.valid) << c.line << ": " << error.reason;
        if (!c.valid) {
            EXPECT_EQ(error.line, 1);
        }
    }
}

}  // namespace
}  // namespace win::automation
