// Names for the numbers of a resource script, so that a program writes each
// id once, in a header its code includes too.
//
//   #include "resource_ids.h"     reads the header's constants (below)
//   #define kAboutDialog 100      a constant of the script itself
//   DIALOG kAboutDialog           a defined name stands for its number
//
// A line of the script that starts with #include or #define is one of these
// directives; any other line starting with '#' stays a comment. An included
// header may hold, besides blank lines and // comments:
//
//   #pragma once                       ignored
//   #include <x> / #include "x"        ignored: the header's own needs
//   #define NAME VALUE
//   inline constexpr TYPE NAME = VALUE;
//   enum [class] [NAME] [: TYPE] {     every entry with its value:
//       NAME = VALUE,
//   };
//
// A VALUE is a decimal or 0x number, or a name defined before it. Anything
// else in a header is an error, so no constant goes unseen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win::res {

// Reads the file that an #include line names; false when it cannot.
using IncludeReader = std::function<bool(const std::string& name, std::string* text)>;

struct SymbolError {
    std::string file;  // the script's name, or the header's as included
    int line = 0;
    std::string message;
};

struct ResolvedScript {
    // The script with its directive lines left empty, so every line keeps
    // its number, and each defined name outside quotes replaced by its
    // number. A word that joins a name to '.', '/' or '-' (a file name) is
    // left alone.
    std::string text;
    // The headers read, as the #include lines name them.
    std::vector<std::string> includes;
};

bool ResolveScriptSymbols(std::string_view script, const std::string& scriptName,
                          const IncludeReader& readInclude, ResolvedScript* resolved,
                          SymbolError* error);

}  // namespace win::res
