#include "platform/automation/script_parser.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace win::automation {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Reads a quoted word starting at text[*pos] == '"'; moves *pos past it.
bool ReadQuoted(std::string_view text, std::size_t* pos, std::string* word, std::string* reason) {
    std::size_t i = *pos + 1;
    while (i < text.size() && text[i] != '"') {
        char c = text[i++];
        if (c != '\\') {
            word->push_back(c);
            continue;
        }
        if (i >= text.size()) {
            break;
        }
        const char escape = text[i++];
        switch (escape) {
            case 'n':
                word->push_back('\n');
                break;
            case 't':
                word->push_back('\t');
                break;
            case '\\':
            case '"':
                word->push_back(escape);
                break;
            case 'x': {
                const int high = i < text.size() ? HexValue(text[i]) : -1;
                const int low = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
                if (high < 0 || low < 0) {
                    *reason = "\\x wants two hex digits";
                    return false;
                }
                word->push_back(static_cast<char>(high * 16 + low));
                i += 2;
                break;
            }
            default:
                *reason = std::string("unknown escape \\") + escape;
                return false;
        }
    }
    if (i >= text.size()) {
        *reason = "unclosed quote";
        return false;
    }
    *pos = i + 1;
    return true;
}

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
            if (!ReadQuoted(text, &i, &word, reason)) {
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
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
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
    contents << file.rdbuf();
    if (file.bad()) {
        *error = {0, "cannot read the script"};
        return false;
    }
    return ParseScript(contents.str(), path, script, error);
}

}  // namespace win::automation
