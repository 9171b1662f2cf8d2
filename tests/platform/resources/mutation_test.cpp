// Damaged scripts and images must be refused or read, never crash or read
// outside the text: thousands of deterministic mutations of valid inputs.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/resources/script_parser.h"
#include "platform/resources/xpm.h"

namespace win::res {
namespace {

// Seed for the script mutations, with an image file, a string table that uses an escape and joined
// pieces, a nested menu block and a quoted name.
const char* kScript =
    "ICON 200 icons/back.xpm\n"
    "STRINGTABLE\n  16 \"Bookmark \\x99 added\"\n  17, \"a\" \"b\"\nEND\n"
    "MENU 505\n  POPUP \"&File\"\n    MENUITEM \"&Open\", 306\n  END\nEND\n"
    "HELP \"tunnelix.hlp\" help/tunnelix.hlp\n";

// A 4 by 3 image with three colours, one character per pixel and a hotspot at 1,1, so edits can
// hit each of these parts.
const char* kXpm =
    "/* XPM */\nstatic char *x[] = {\n\"4 3 3 1 1 1\",\n\". c None\",\n\"k c #000000\",\n"
    "\"w c white\",\n\"kwk.\",\n\"wkw.\",\n\"....\"\n};\n";

// Takes the seed by value, so edits do not pile up between calls, while the generator is shared by
// reference and moves on. Makes one to four edits and stops early once the text is empty, because
// the modulo by its size would then divide by zero.
std::string Mutate(std::string s, std::mt19937& random) {
    const char alphabet[] = "\"\\\n #ENDx0123456789abc,/*";
    int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits && !s.empty(); ++i) {
        std::size_t at = random() % s.size();
        switch (random() % 4) {
            case 0:
                // The count may run past the end of the text; erase cuts it to what is left.
                s.erase(at, 1 + random() % 8);
                break;
            case 1:
                // The minus one keeps the terminating NUL of the array out of the choice; a NUL
                // can still come from the random byte below.
                s.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            case 2:
                s[at] = static_cast<char>(random() % 256);
                break;
            default:
                s.resize(at);
                break;
        }
    }
    return s;
}

TEST(Mutations, ScriptParserRefusesOrReadsWithinTheText) {
    // The standard fixes the output of mt19937 for a given seed, so a failing round fails again on
    // the next run.
    std::mt19937 random(1993);
    for (int i = 0; i < 5000; ++i) {
        std::string text = Mutate(kScript, random);
        Script script;
        ScriptError error;
        if (!ParseScript(text, &script, &error)) {
            EXPECT_GE(error.line, 1);
            EXPECT_FALSE(error.message.empty());
            continue;
        }
        for (const ScriptEntry& e : script.entries) {
            // Equality is allowed, since a body may end exactly at the last byte of the text.
            EXPECT_LE(e.bodyOffset + e.bodyLength, text.size()) << text;
        }
    }
}

TEST(Mutations, XpmReaderRefusesOrGivesAWholeImage) {
    std::mt19937 random(1994);
    for (int i = 0; i < 5000; ++i) {
        std::string text = Mutate(kXpm, random);
        XpmImage image;
        XpmError error;
        if (!ParseXpm(text, &image, &error)) {
            EXPECT_FALSE(error.message.empty());
            continue;
        }
        // The cast comes before the product, so the multiplication is done in size_t rather than
        // int.
        EXPECT_EQ(image.argb.size(), static_cast<std::size_t>(image.width) * image.height);
    }
}

}  // namespace
}  // namespace win::res
