// The resource script: a program's icons, cursors, bitmaps, strings and
// the text of its menus, accelerator tables, dialogs and help, one file of
// lines read by the resource compiler at build time and by the layer at
// start-up.
//
//   # a comment (a line whose first non-blank character is '#'; the
//     compiler first resolves #include and #define lines: script_symbols.h)
//   ICON 200 icons/back.xpm           an XPM file, relative to the script
//   CURSOR 3000 cursors/busy0.xpm     the hotspot is the XPM's hotspot
//   BITMAP 100 bitmaps/about.xpm
//   HELP 1 "help/tunnel topics.txt"   any other TYPE with a path: the file's bytes
//   STRINGTABLE
//       16 "Bookmark added to lists"  C escapes (\n \t \\ \" \xDF \101);
//       17, "two " "parts"            adjacent literals join; a comma may follow the id
//   END
//   MENU 505                          any other TYPE without a path: a block
//       POPUP "&File"                 whose body lines are kept as text for
//           MENUITEM "&Open", 306     that type's own loader
//       END
//   END
//
// A resource is named by a number (0..65535) or by a name (letters, digits
// and '_', or a quoted string). A TYPE is upper-case letters, digits and
// '_'. A block ends at the first line that reads END with no indentation,
// so END lines inside a body (nested blocks) must be indented. Every
// (type, name) and every string id appears once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win::res {

struct ScriptEntry {
    std::string type;
    int id = -1;       // -1 when named
    std::string name;  // empty when numbered
    int line = 0;
    std::string path;            // file entries
    std::size_t bodyOffset = 0;  // block entries: the body within the script text
    std::size_t bodyLength = 0;
    int bodyLine = 0;
};

struct ScriptString {
    int id = 0;
    std::string text;
    int line = 0;
};

struct Script {
    std::vector<ScriptEntry> entries;
    std::vector<ScriptString> strings;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

bool ParseScript(std::string_view text, Script* script, ScriptError* error);

// True for the types whose file must be an XPM image.
bool IsImageType(std::string_view type);

}  // namespace win::res
