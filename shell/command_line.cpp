#include "shell/command_line.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>

#include "gopher/gopher_url.h"
#include "gopher/ports.h"
#include "shell/current_server.h"
#include "shell/settings.h"

namespace {

// The port's text is read from at most this many characters, like its field.
constexpr std::size_t kPortTextWidth = 13;
// No field holds more: the widest is the selector's 511 characters.
constexpr std::size_t kLongestValue = 511;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// atoi's reading (leading blanks, a sign, digits up to the first non-digit),
// held at the int range instead of overflowing.
int DecimalPrefix(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

void StoreOption(char option, const std::string& value) {
    switch (option) {
        case 'N':
            Settings.CurrentDescription = value;
            break;
        case 'H':
            Settings.CurrentAddress = value;
            break;
        case 'P':
            Settings.CurrentPort = DecimalPrefix(value.substr(0, kPortTextWidth));
            break;
        case 'S':
            Settings.CurrentSelector = value;
            break;
        case 'T':
            Settings.CurrentType = value.back();
            break;
    }
}

// The option a letter names, or 0 for a letter that names none.
char OptionOf(char letter) {
    const char option = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return option != '\0' && std::strchr("NHPST", option) ? option : '\0';
}

void ResetCurrentServer() {
    Settings.Connect = 1;
    Settings.CurrentDescription = "Empty";
    Settings.CurrentAddress.clear();
    Settings.CurrentPort = kGopherPort;
    Settings.CurrentSelector.clear();
    Settings.CurrentType = '1';
}

struct UrlWords {
    std::string first;   // the first word that is a gopher:// URL
    std::string others;  // the line without such words, for the letter options
};

// Blanks in a URL are written %20, so a URL is one word. Its characters are
// no options: a selector may well hold "-H".
UrlWords SeparateUrlWords(const std::string& line) {
    UrlWords words;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = i;
        while (end < line.size() && !IsBlank(line[end]))
            ++end;
        const std::string word = line.substr(i, end - i);
        if (word.empty() || !IsGopherUrl(word))
            words.others += word;
        else if (words.first.empty())
            words.first = word;
        if (end < line.size())
            words.others += line[end];
        i = end + 1;
    }
    return words;
}

bool IsAllBlank(const std::string& text) {
    for (char c : text) {
        if (!IsBlank(c))
            return false;
    }
    return true;
}

void ReadLetterOptions(const std::string& line) {
    char option = 0;  // 0 between options
    std::string value;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (option == 0) {
            if (line[i] != '-')
                continue;
            if (i + 1 == line.size())
                break;
            option = OptionOf(line[++i]);
            value.clear();
        } else if (option == 'T') {
            value.assign(1, line[i]);
            StoreOption(option, value);
        } else if (value.size() < kLongestValue) {
            value += line[i];
            StoreOption(option, value);
        }
        if (i + 1 < line.size() && IsBlank(line[i + 1]))
            option = 0;
    }
}

}  // namespace

std::string_view ReadCommandLine(const char* text) {
    const UrlWords words = SeparateUrlWords(text ? text : "");
    std::string_view problem;
    if (words.first.empty()) {
        ResetCurrentServer();
    } else {
        problem = UseUrlAsCurrentServer(words.first);
        if (problem.empty()) {
            Settings.Connect = 1;
            Settings.CurrentDescription = Settings.CurrentAddress;
        } else if (IsAllBlank(words.others)) {
            // Nothing else asked for a server: start as without a command line.
            return problem;
        } else {
            ResetCurrentServer();
        }
    }
    ReadLetterOptions(words.others);
    return problem;
}
