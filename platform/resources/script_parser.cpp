#include "platform/resources/script_parser.h"

#include <cctype>
#include <set>
#include <utility>

namespace win::res {
namespace {

constexpr int kMaxId = 65535;

class LineReader {
  public:
    // An editor's byte-order mark before the first line is not part of it.
    explicit LineReader(std::string_view text)
        : text_(text), pos_(text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0) {}

    // The next line without its end-of-line; false at the end of the text.
    bool next(std::string_view* line, std::size_t* offset) {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        *offset = pos_;
        *line = text_.substr(pos_, end - pos_);
        if (!line->empty() && line->back() == '\r')
            line->remove_suffix(1);
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }
    std::size_t position() const { return pos_ > text_.size() ? text_.size() : pos_; }

  private:
    std::string_view text_;
    std::size_t pos_;
    int number_ = 0;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimmedLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view Trimmed(std::string_view s) {
    s = TrimmedLeft(s);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsCommentOrEmpty(std::string_view line) {
    std::string_view t = TrimmedLeft(line);
    return t.empty() || t.front() == '#';
}

// Reads a quoted literal at s[*i] with C escapes into out.
bool ReadQuoted(std::string_view s, std::size_t* i, std::string* out, std::string* error) {
    ++*i;
    while (*i < s.size()) {
        char c = s[(*i)++];
        if (c == '"')
            return true;
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        if (*i >= s.size())
            break;
        char e = s[(*i)++];
        switch (e) {
            case 'n':
                out->push_back('\n');
                break;
            case 't':
                out->push_back('\t');
                break;
            case 'r':
                out->push_back('\r');
                break;
            case 'a':
                out->push_back('\a');
                break;
            case '\\':
                out->push_back('\\');
                break;
            case '"':
                out->push_back('"');
                break;
            case '\'':
                out->push_back('\'');
                break;
            case 'x': {
                int value = 0, digits = 0;
                while (*i < s.size() && digits < 2 &&
                       std::isxdigit(static_cast<unsigned char>(s[*i]))) {
                    char h = s[(*i)++];
                    value =
                        value * 16 + (std::isdigit(static_cast<unsigned char>(h))
                                          ? h - '0'
                                          : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10);
                    ++digits;
                }
                if (digits == 0) {
                    *error = "\\x needs hexadecimal digits";
                    return false;
                }
                if (value == 0) {
                    *error = "a string cannot hold a NUL byte";
                    return false;
                }
                out->push_back(static_cast<char>(value));
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0', digits = 1;
                    while (*i < s.size() && digits < 3 && s[*i] >= '0' && s[*i] <= '7') {
                        value = value * 8 + (s[(*i)++] - '0');
                        ++digits;
                    }
                    if (value == 0 || value > 255) {
                        *error = value == 0 ? "a string cannot hold a NUL byte"
                                            : "octal escape beyond \\377";
                        return false;
                    }
                    out->push_back(static_cast<char>(value));
                } else {
                    *error = std::string("unknown escape \\") + e;
                    return false;
                }
        }
    }
    *error = "unterminated string";
    return false;
}

// Splits a statement line into words; a quoted word keeps its blanks and
// an unquoted word starting with '#' begins a comment.
bool Words(std::string_view line, std::vector<std::string>* words, std::string* error) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size() || line[i] == '#')
            return true;
        std::string word;
        if (line[i] == '"') {
            if (!ReadQuoted(line, &i, &word, error))
                return false;
            word.insert(word.begin(), '"');
        } else {
            while (i < line.size() && !IsBlank(line[i]))
                word.push_back(line[i++]);
        }
        words->push_back(std::move(word));
    }
}

bool IsTypeWord(std::string_view w) {
    if (w.empty() || !std::isupper(static_cast<unsigned char>(w[0])))
        return false;
    for (char c : w) {
        if (!std::isupper(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

bool ParseNumber(std::string_view w, int* value) {
    if (w.empty() || w.size() > 5)
        return false;
    int v = 0;
    for (char c : w) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > kMaxId)
        return false;
    *value = v;
    return true;
}

bool IsNameWord(std::string_view w) {
    if (w.empty() || std::isdigit(static_cast<unsigned char>(w[0])))
        return false;
    for (char c : w) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

bool ParseResourceName(const std::string& word, ScriptEntry* entry, std::string* error) {
    if (!word.empty() && word[0] == '"') {
        entry->name = word.substr(1);
        if (entry->name.empty()) {
            *error = "empty resource name";
            return false;
        }
        return true;
    }
    if (ParseNumber(word, &entry->id))
        return true;
    if (IsNameWord(word)) {
        entry->name = word;
        return true;
    }
    *error = "'" + word + "' is not a resource id (0 to 65535) or name";
    return false;
}

std::string Unquoted(const std::string& word) {
    return !word.empty() && word[0] == '"' ? word.substr(1) : word;
}

class Parser {
  public:
    Parser(std::string_view text, Script* script, ScriptError* error)
        : reader_(text), script_(script), error_(error) {}

    bool run() {
        std::string_view line;
        std::size_t offset;
        while (reader_.next(&line, &offset)) {
            if (IsCommentOrEmpty(line))
                continue;
            if (!statement(line))
                return false;
        }
        return true;
    }

  private:
    bool fail(int line, std::string message) {
        error_->line = line;
        error_->message = std::move(message);
        return false;
    }

    bool statement(std::string_view line) {
        int number = reader_.number();
        std::vector<std::string> words;
        std::string message;
        if (!Words(line, &words, &message))
            return fail(number, message);
        const std::string& type = words[0];
        if (type == "END")
            return fail(number, "END without a block");
        if (!IsTypeWord(type))
            return fail(number, "expected a resource type, found '" + type + "'");
        if (type == "STRINGTABLE") {
            if (words.size() != 1)
                return fail(number, "STRINGTABLE takes nothing on its line");
            return stringTable();
        }
        if (words.size() < 2)
            return fail(number, type + " needs an id or a name");
        if (words.size() > 3)
            return fail(number, "unexpected '" + words[3] + "'");
        ScriptEntry entry;
        entry.type = type;
        entry.line = number;
        if (!ParseResourceName(words[1], &entry, &message))
            return fail(number, message);
        if (!claim(entry))
            return false;
        if (words.size() == 3) {
            entry.path = Unquoted(words[2]);
            if (entry.path.empty())
                return fail(number, "empty file name");
        } else if (IsImageType(type)) {
            return fail(number, type + " needs a file name");
        } else if (!block(&entry)) {
            return false;
        }
        script_->entries.push_back(std::move(entry));
        return true;
    }

    bool claim(const ScriptEntry& entry) {
        std::string key =
            entry.type + (entry.id >= 0 ? "#" + std::to_string(entry.id) : "$" + entry.name);
        if (!seen_.insert(key).second) {
            return fail(entry.line, "duplicate " + entry.type + " " +
                                        (entry.id >= 0 ? std::to_string(entry.id) : entry.name));
        }
        return true;
    }

    bool block(ScriptEntry* entry) {
        std::string_view line;
        std::size_t offset;
        entry->bodyOffset = reader_.position();
        entry->bodyLine = reader_.number() + 1;
        while (reader_.next(&line, &offset)) {
            if (line.substr(0, 3) == "END" && Trimmed(line) == "END") {
                entry->bodyLength = offset - entry->bodyOffset;
                return true;
            }
        }
        return fail(entry->line, entry->type + " block without its END");
    }

    bool stringTable() {
        int start = reader_.number();
        std::string_view line;
        std::size_t offset;
        while (reader_.next(&line, &offset)) {
            if (IsCommentOrEmpty(line))
                continue;
            if (Trimmed(line) == "END")
                return true;
            if (!stringLine(line))
                return false;
        }
        return fail(start, "STRINGTABLE without its END");
    }

    bool stringLine(std::string_view line) {
        int number = reader_.number();
        std::string_view t = Trimmed(line);
        std::size_t i = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])))
            ++i;
        ScriptString s;
        s.line = number;
        if (!ParseNumber(t.substr(0, i), &s.id)) {
            return fail(number, "expected a string id (0 to 65535) and a quoted text");
        }
        while (i < t.size() && IsBlank(t[i]))
            ++i;
        if (i < t.size() && t[i] == ',')
            ++i;
        bool any = false;
        std::string message;
        while (true) {
            while (i < t.size() && IsBlank(t[i]))
                ++i;
            if (i >= t.size())
                break;
            if (t[i] != '"')
                return fail(number, "expected a quoted text");
            if (!ReadQuoted(t, &i, &s.text, &message))
                return fail(number, message);
            any = true;
        }
        if (!any)
            return fail(number, "string " + std::to_string(s.id) + " has no text");
        if (!stringIds_.insert(s.id).second) {
            return fail(number, "duplicate string " + std::to_string(s.id));
        }
        script_->strings.push_back(std::move(s));
        return true;
    }

    LineReader reader_;
    Script* script_;
    ScriptError* error_;
    std::set<std::string> seen_;
    std::set<int> stringIds_;
};

}  // namespace

bool IsImageType(std::string_view type) {
    return type == "ICON" || type == "CURSOR" || type == "BITMAP";
}

bool ParseScript(std::string_view text, Script* script, ScriptError* error) {
    *script = Script{};
    ScriptError ignored;
    return Parser(text, script, error ? error : &ignored).run();
}

}  // namespace win::res
