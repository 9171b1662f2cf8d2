// Arbitrary text as an automation script. A script that parses must parse
// again to the same actions when every line is written back with each
// argument quoted; one that fails names a line of the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/automation/script_parser.h"
#include "tests/fuzz/require.h"

namespace {

using win::automation::Script;
using win::automation::ScriptError;

std::string Quoted(const std::string& word) {
    std::string out = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    Script script;
    ScriptError error;
    if (!win::automation::ParseScript(text, "fuzz", &script, &error)) {
        Require(error.line >= 1 && error.line <= lineCount && !error.reason.empty());
        return 0;
    }
    // A comment first, so a verb that starts like a byte order mark stays one.
    std::string written = "#\n";
    int previous = 0;
    for (const auto& line : script.lines) {
        Require(line.number > previous && line.number <= lineCount);
        previous = line.number;
        Require(!line.verb.empty() && line.verb.front() != '#');
        Require(line.verb.find_first_of(" \t\r\n") == std::string::npos);
        written += line.verb;
        for (const std::string& arg : line.args)
            written += " " + Quoted(arg);
        written += '\n';
    }
    Script again;
    Require(win::automation::ParseScript(written, "again", &again, &error));
    Require(again.lines.size() == script.lines.size());
    for (std::size_t i = 0; i < again.lines.size(); ++i) {
        Require(again.lines[i].verb == script.lines[i].verb);
        Require(again.lines[i].args == script.lines[i].args);
    }
    return 0;
}
