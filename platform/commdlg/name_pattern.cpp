/*
 * Matches file names against a list of wildcard patterns. Both list functions cut the text with
 * Split and stop at the first pattern that answers yes; matching then goes through MatchesOne,
 * which adds the rule for a final ".*" to the plain wildcard walk in Glob. The pieces are views
 * into the caller's text, and no state is kept between calls.
 */
#include "platform/commdlg/name_pattern.h"

#include <cctype>
#include <vector>

namespace win::commdlg {

namespace {

// The casts matter because tolower is undefined for negative values, which a plain char above 127
// can have.
bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Iterative glob with one backtracking point per '*': linear enough for file names.
bool Glob(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; its place and the current name position are kept
            // for a retry.
            starAt = p++;
            resumeName = n;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch the last star takes one more character. With "abcb" and "*b", the 'b'
            // at 1 matches but leaves "cb" over, so the star grows until the 'b' at 3 ends both.
            p = starAt + 1;
            n = ++resumeName;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool MatchesOne(std::string_view name, std::string_view pattern) {
    if (Glob(name, pattern))
        return true;
    // "README" fails "*.*" for want of a '.', then matches the shortened "*". A name with a '.'
    // gets no second try.
    const bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
    return anyExtension && name.find('.') == std::string_view::npos &&
           Glob(name, pattern.substr(0, pattern.size() - 2));
}

std::vector<std::string_view> Split(std::string_view patterns) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string_view::npos)
            end = patterns.size();
        std::string_view part = patterns.substr(start, end - start);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        // Blank pieces are dropped, so "*.txt; ;*.doc" gives two parts. PatternsShowHidden relies
        // on this when it calls front().
        if (!part.empty())
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

}  // namespace

bool IsPattern(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// An empty list matches no name.
bool MatchesPatterns(std::string_view name, std::string_view patterns) {
    for (std::string_view pattern : Split(patterns)) {
        if (MatchesOne(name, pattern))
            return true;
    }
    return false;
}

bool PatternsShowHidden(std::string_view patterns) {
    for (std::string_view pattern : Split(patterns)) {
        if (pattern.front() == '.')
            return true;
    }
    return false;
}

}  // namespace win::commdlg
