/*
 * Resolves the named constants of a resource script, leaving text with plain numbers in their
 * place. ResolveScriptSymbols walks the script line by line: a #define goes straight to the
 * Symbols table, an #include is fetched through the caller's reader and scanned by HeaderReader
 * into the same table, and other lines that are not comments pass through ReplaceNames. Since it
 * is a single pass, a name takes effect only on the lines after its definition. The first error
 * stops everything, and the false travels back through ForEachLine.
 */
#include "platform/resources/script_symbols.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/base/quoted_string.h"

namespace win::res {
namespace {

constexpr std::uint64_t kMaxValue = 0xFFFFFFFF;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    // ForEachLine leaves the '\r' of a CRLF line in place, so it has to go here; otherwise it
    // would stick to the last word of a directive.
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool IsName(std::string_view s) {
    if (s.empty() || !IsNameStart(s[0]))
        return false;
    for (char c : s) {
        if (!IsNameChar(c))
            return false;
    }
    return true;
}

// The directive a line starts with: "#include " names "include".
bool StartsWithDirective(std::string_view line, std::string_view directive) {
    if (line.substr(0, directive.size()) != directive)
        return false;
    // The character after the word must be a blank or the end of the line, so "#defined" is not
    // taken for "#define".
    return line.size() == directive.size() || IsBlank(line[directive.size()]);
}

// 'name', as the messages show a name (built by appending: GCC 12 warns
// wrongly about a literal added to a temporary string).
std::string Quoted(std::string_view name) {
    std::string quoted(1, '\'');
    quoted.append(name);
    quoted += '\'';
    return quoted;
}

std::string_view AfterDirective(std::string_view line, std::string_view directive) {
    return Trimmed(line.substr(directive.size()));
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i]))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i]))
            ++i;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

class Symbols {
  public:
    // Adds a name with its value already worked out. A second definition is an error even when the
    // value is the same, and the message quotes the stored "file:line" of the first. Name and
    // number are copied into the table, so the views may point into a header text that is soon
    // gone.
    bool define(std::string_view name, std::string_view value, const std::string& file, int line,
                SymbolError* error) {
        auto fail = [&](std::string message) {
            *error = {file, line, std::move(message)};
            return false;
        };
        if (!IsName(name))
            return fail(Quoted(name) + " is not a name");
        const auto known = values_.find(std::string(name));
        if (known != values_.end()) {
            return fail(Quoted(name) + " is defined twice; first at " + known->second.where);
        }
        std::string number;
        if (!evaluate(value, &number))
            return fail(Quoted(value) + " is not a number or a name defined before");
        values_[std::string(name)] = {number, file + ":" + std::to_string(line)};
        return true;
    }

    const std::string* find(std::string_view name) const {
        const auto it = values_.find(std::string(name));
        return it == values_.end() ? nullptr : &it->second.number;
    }

  private:
    struct Value {
        std::string number;
        std::string where;
    };

    // Turns a value into decimal text, trying it as a known name first: after A is defined as
    // 0x10, defining B as A stores "16" for B. Because the result is final, a lookup never has to
    // follow a chain. Signs and expressions are refused, and a leading zero does not mean octal:
    // "010" gives 10.
    bool evaluate(std::string_view value, std::string* number) const {
        if (const std::string* named = find(value)) {
            *number = *named;
            return true;
        }
        const bool hex =
            value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
        const std::string_view digits = hex ? value.substr(2) : value;
        // Ten digits stay below 2^40 in hex and below 10^10 in decimal, so v cannot overflow 64
        // bits before it is compared with kMaxValue. 4294967295 passes and 4294967296 does not.
        if (digits.empty() || digits.size() > 10)
            return false;
        std::uint64_t v = 0;
        for (char c : digits) {
            const int d =
                hex ? HexDigit(c) : (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1);
            if (d < 0)
                return false;
            v = v * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        }
        if (v > kMaxValue)
            return false;
        *number = std::to_string(v);
        return true;
    }

    std::map<std::string, Value> values_;
};

// Calls each(line, number) for every line of text, without its end of line.
template <typename Each>
bool ForEachLine(std::string_view text, Each each) {
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        if (!each(text.substr(pos, end - pos), ++number))
            return false;
        pos = end + 1;
    }
    return true;
}

// Accepts a small subset of C++: #define, enum entries and inline constexpr constants, each on its
// own line. Other text is an error, not skipped, so a header with include guards or declarations
// cannot be used. file_ is a reference, so the name passed in must outlive the reader.
class HeaderReader {
  public:
    HeaderReader(const std::string& file, Symbols* symbols, SymbolError* error)
        : file_(file), symbols_(symbols), error_(error) {}

    bool read(std::string_view text) {
        const bool ok = ForEachLine(
            text, [this](std::string_view line, int number) { return this->line(line, number); });
        // enumLine_ is both the state and the place to report: line numbers start at 1, so 0 means
        // outside an enum.
        if (ok && enumLine_ > 0)
            return fail(enumLine_, "enum without its closing '};'");
        return ok;
    }

  private:
    bool fail(int line, std::string message) {
        *error_ = {file_, line, std::move(message)};
        return false;
    }

    bool line(std::string_view raw, int number) {
        std::string_view text = raw;
        // Only headers have // comments cut off. In the script itself "#define A 1 // note" counts
        // as four words and is refused.
        const std::size_t comment = text.find("//");
        if (comment != std::string_view::npos)
            text = text.substr(0, comment);
        text = Trimmed(text);
        // An #include inside a header is passed over, not followed, so the script has to include
        // each header whose names it needs.
        if (text.empty() || text == "#pragma once" || StartsWithDirective(text, "#include"))
            return true;
        if (StartsWithDirective(text, "#define")) {
            const std::vector<std::string_view> words = Words(AfterDirective(text, "#define"));
            if (words.size() != 2)
                return fail(number, "#define wants a name and a value");
            return symbols_->define(words[0], words[1], file_, number, error_);
        }
        if (enumLine_ > 0)
            return enumLine(text, number);
        if (text.substr(0, 5) == "enum " && text.back() == '{') {
            enumLine_ = number;
            return true;
        }
        if (text.substr(0, 17) == "inline constexpr " && text.back() == ';') {
            const std::vector<std::string_view> words = Words(text.substr(0, text.size() - 1));
            // Counting from the end lets TYPE be several words. "inline constexpr int X = 5" has
            // six words, with X third from last; "unsigned int" makes seven and X is still found.
            // The '=' needs blanks around it to be a word of its own.
            if (words.size() < 6 || words[words.size() - 2] != "=")
                return fail(number, "expected 'inline constexpr TYPE NAME = VALUE;'");
            return symbols_->define(words[words.size() - 3], words.back(), file_, number, error_);
        }
        return fail(number, "not a constant: '" + std::string(text) + "'");
    }

    // Handles one line inside an enum. Each entry must give its value, as there is no counting on
    // from the previous one. Two entries on a line fail, because everything after the first '=' is
    // taken as a single value.
    bool enumLine(std::string_view text, int number) {
        if (text == "};") {
            enumLine_ = 0;
            return true;
        }
        if (text.back() == ',')
            text.remove_suffix(1);
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            return fail(number, "enum entry '" + std::string(text) + "' wants '= VALUE'");
        return symbols_->define(Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1)),
                                file_, number, error_);
    }

    const std::string& file_;
    Symbols* symbols_;
    SymbolError* error_;
    int enumLine_ = 0;
};

bool IncludedName(std::string_view argument, std::string* name) {
    if (argument.size() < 3 || argument.front() != '"' || argument.back() != '"')
        return false;
    *name = std::string(argument.substr(1, argument.size() - 2));
    // An inner quote means more than one quoted piece, such as "a" "b", which is not a file name.
    return name->find('"') == std::string::npos;
}

// A name glued to one of these is part of a file name.
bool JoinsFileName(char c) {
    return c == '.' || c == '/' || c == '-' || c == '\\';
}

// Copies line to out with its defined names replaced; quoted strings are
// copied as they stand.
void ReplaceNames(std::string_view line, const Symbols& symbols, std::string* out) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
            const std::size_t start = i++;
            while (i < line.size() && line[i] != '"')
                i += line[i] == '\\' && i + 1 < line.size() ? 2 : 1;
            i = i < line.size() ? i + 1 : i;
            out->append(line.substr(start, i - start));
        } else if (IsNameChar(c)) {
            const std::size_t start = i;
            while (i < line.size() && IsNameChar(line[i]))
                ++i;
            const std::string_view word = line.substr(start, i - start);
            // Words are taken whole, so a defined ID is not replaced inside MY_ID. With BACK
            // defined as 200, "ICON BACK icons/BACK.xpm" becomes "ICON 200 icons/BACK.xpm": the
            // second BACK touches a '/' and a '.'.
            const bool inFileName = (start > 0 && JoinsFileName(line[start - 1])) ||
                                    (i < line.size() && JoinsFileName(line[i]));
            const std::string* number =
                IsNameStart(c) && !inFileName ? symbols.find(word) : nullptr;
            out->append(number ? std::string_view(*number) : word);
        } else {
            out->push_back(c);
            ++i;
        }
    }
}

}  // namespace

bool ResolveScriptSymbols(std::string_view script, const std::string& scriptName,
                          const IncludeReader& readInclude, ResolvedScript* resolved,
                          SymbolError* error) {
    *resolved = ResolvedScript{};
    SymbolError ignored;
    SymbolError* e = error ? error : &ignored;
    Symbols symbols;
    auto directive = [&](std::string_view text, int number) {
        if (StartsWithDirective(text, "#define")) {
            const std::vector<std::string_view> words = Words(AfterDirective(text, "#define"));
            if (words.size() != 2) {
                *e = {scriptName, number, "#define wants a name and a value"};
                return false;
            }
            return symbols.define(words[0], words[1], scriptName, number, e);
        }
        std::string name;
        if (!IncludedName(AfterDirective(text, "#include"), &name)) {
            *e = {scriptName, number, "#include wants a file name in double quotes"};
            return false;
        }
        std::string header;
        if (!readInclude(name, &header)) {
            *e = {scriptName, number, "cannot read '" + name + "'"};
            return false;
        }
        resolved->includes.push_back(name);
        // The header's names join the same table as the script's, so including a header twice
        // fails at the first constant it defines again.
        return HeaderReader(name, &symbols, e).read(header);
    };
    return ForEachLine(script, [&](std::string_view line, int number) {
        // The byte-order mark is dropped only for recognising a directive. If the first line is
        // anything else, it is copied from line with the mark still on, which the script parser
        // skips.
        std::string_view text =
            Trimmed(number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF" ? line.substr(3) : line);
        const bool isDirective =
            StartsWithDirective(text, "#include") || StartsWithDirective(text, "#define");
        if (isDirective) {
            if (!directive(text, number))
                return false;
        } else if (!text.empty() && text.front() == '#') {
            resolved->text.append(line);
        } else {
            ReplaceNames(line, symbols, &resolved->text);
        }
        // Directives leave an empty line behind, so line numbers in the resolved text match those
        // of the script and later messages point to the right place. The last line gains a newline
        // even if the script had none.
        resolved->text.push_back('\n');
        return true;
    });
}

}  // namespace win::res
