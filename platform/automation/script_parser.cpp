/*
 * Turns script text into numbered lines of verb and arguments, without knowing which verbs exist.
 * LoadScript reads the whole file and hands it to ParseScript, which drops a byte order mark, cuts
 * the text at newlines and skips blanks and comments. Each remaining line is split into a verb and
 * words, and the first failure stops the parse with the lines before it still in the script.
 */
#include "platform/automation/script_parser.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/base/quoted_string.h"

namespace win::automation {

namespace {

// Counting '\r' as blank lets Trim remove it from files with CRLF line ends, which are read in
// binary mode.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A quote opens a quoted argument only as the first character of a word: a"b stays one plain word.
bool SplitWords(std::string_view text, std::vector<std::string>* words, std::string* reason) {
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        if (i >= text.size()) {
            return true;
        }
        std::string word;
        if (text[i] == '"') {
            if (!ReadQuotedString(text, &i, kAutomationQuotes, &word, reason)) {
                return false;
            }
        } else {
            while (i < text.size() && !IsBlank(text[i])) {
                word.push_back(text[i++]);
            }
        }
        words->push_back(std::move(word));
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool ParseLine(std::string_view raw, int number, ScriptLine* line, std::string* reason) {
    const std::string_view text = Trim(raw);
    std::size_t verbEnd = 0;
    while (verbEnd < text.size() && !IsBlank(text[verbEnd])) {
        ++verbEnd;
    }
    line->number = number;
    line->verb = std::string(text.substr(0, verbEnd));
    line->rest = std::string(Trim(text.substr(verbEnd)));
    // "type" keeps its text as written: blanks, quotes and '#' included.
    if (line->verb == "type" && (line->rest.empty() || line->rest.front() != '"')) {
        // A bare "type" adds one empty argument here, so the line still has the single argument
        // its verb takes.
        line->args.push_back(line->rest);
        return true;
    }
    return SplitWords(text.substr(verbEnd), &line->args, reason);
}

}  // namespace

bool ParseScript(std::string_view text, std::string fileName, Script* script, ScriptError* error) {
    script->fileName = std::move(fileName);
    script->lines.clear();
    // Editors that save "UTF-8 with BOM" put one before the first verb.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so error numbers match the lines of
        // the file.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // On a last line without a newline, end is npos, and npos + 1 would wrap to 0, remove
        // nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::string_view trimmed = Trim(raw);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        ScriptLine line;
        std::string reason;
        if (!ParseLine(trimmed, number, &line, &reason)) {
            *error = {number, reason};
            return false;
        }
        script->lines.push_back(std::move(line));
    }
    return true;
}

bool LoadScript(const std::string& path, Script* script, ScriptError* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = {0, "cannot read the script"};
        return false;
    }
    std::ostringstream contents;
    // An empty file sets the fail bit on contents, not on file, so it loads as a script without
    // lines.
    contents << file.rdbuf();
    if (file.bad()) {
        *error = {0, "cannot read the script"};
        return false;
    }
    return ParseScript(contents.str(), path, script, error);
}

}  // namespace win::automation
