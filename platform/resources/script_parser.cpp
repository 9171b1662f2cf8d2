/*
 * Parses script text into entries and strings in one forward pass that stops at the first error.
 * Parser::run hands each line that is not blank or a comment to statement, which checks type and
 * name and then stores a path or lets block or stringTable pull further lines. They all draw from
 * one LineReader, so once a block or table has consumed its END, run carries on with the line
 * after it. The sets of seen keys and string ids last for the whole parse. An error is recorded by
 * fail, whose false the callers pass up.
 */
#include "platform/resources/script_parser.h"

#include <cctype>
#include <set>
#include <utility>

#include "platform/base/quoted_string.h"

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
        // Only the view handed out loses the '\r'. Block bodies are cut from the raw text by
        // offset, so they keep theirs.
        if (!line->empty() && line->back() == '\r')
            line->remove_suffix(1);
        // Steps over the '\n'. After a last line without one, pos_ is one past the text's size,
        // which is why position() clamps it.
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
            if (!ReadQuotedString(line, &i, kResourceQuotes, &word, error))
                return false;
            // The opening quote is put back as a mark, so that ParseResourceName can tell the
            // quoted name "7" from the number 7. Code that wants the bare text has to strip it, as
            // Unquoted does.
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

// Accepts decimal digits only, up to 65535. The limit of five characters keeps v at 99999 or less,
// so the int cannot overflow before the range check; it also refuses "000200", though "00200"
// gives 200. On failure *value is left alone, and ParseResourceName relies on that: the entry's id
// stays -1 when the word turns out to be a name.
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

// A leading digit is refused so that a number out of range, such as 70000, ends as an error and
// does not pass as a name.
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
        // There is at least one word here: run has already skipped the lines for which Words would
        // return none.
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

    // Records the (type, name) pair and fails if it was seen before. The separator keeps numbers
    // and names apart: ICON 7 gives "ICON#7" and ICON "7" gives "ICON$7", so the two can coexist.
    // A type word can hold neither character, so the type part of a key is unambiguous.
    bool claim(const ScriptEntry& entry) {
        std::string key = entry.type;
        key += entry.id >= 0 ? '#' : '$';
        key += entry.id >= 0 ? std::to_string(entry.id) : entry.name;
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
            // The first test demands END in column zero; the second allows blanks after it but
            // rejects longer words such as ENDING.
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
            // Unlike in a block, an indented END closes the table too, since no nesting is
            // possible here.
            if (Trimmed(line) == "END")
                return true;
            if (!stringLine(line))
                return false;
        }
        return fail(start, "STRINGTABLE without its END");
    }

    // Reads an id, an optional comma and one or more quoted texts, which collect in s.text: 17,
    // "two " "parts" gives "two parts". A line without leading digits passes an empty word to
    // ParseNumber, which refuses it. After the id only quoted texts may follow, so a trailing #
    // comment is an error here, though statement lines allow one.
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
            if (!ReadQuotedString(t, &i, kResourceQuotes, &s.text, &message))
                return fail(number, message);
            any = true;
        }
        // The flag tells a missing text from an empty one, which looking at s.text could not do.
        if (!any)
            return fail(number, "string " + std::to_string(s.id) + " has no text");
        // The set belongs to the parser, so an id repeated in a second STRINGTABLE is caught as
        // well.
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

// Clears *script first; after a failure it holds whatever was parsed before the error. error may
// be null, in which case a local takes the message, so that the parser can write through its
// pointer unchecked. On success *error is not touched.
bool ParseScript(std::string_view text, Script* script, ScriptError* error) {
    *script = Script{};
    ScriptError ignored;
    return Parser(text, script, error ? error : &ignored).run();
}

}  // namespace win::res
