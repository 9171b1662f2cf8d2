// The automation script: one action per line, a verb and its arguments.
//
//   # a comment; blank lines are ignored
//   click 100 200          words are separated by blanks
//   expect-text 101 "Key: B"   "quoted" arguments keep blanks and take the
//                              escapes \" \\ \n \t \xHH
//   type some text         type takes the rest of the line as it stands,
//                          unless it starts with a quote
//
// The verbs and their arguments are checked by the runner (script_runner.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::automation {

struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // the text after the verb, as written (for type)
};

struct Script {
    std::string fileName;
    std::vector<ScriptLine> lines;
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

// False with *error set on the first malformed line (an unclosed quote, a
// bad escape).
bool ParseScript(std::string_view text, std::string fileName, Script* script, ScriptError* error);

// Reads and parses a file; a file that cannot be read is an error at line 0.
bool LoadScript(const std::string& path, Script* script, ScriptError* error);

}  // namespace win::automation
