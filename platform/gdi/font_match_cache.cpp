/*
 * Keeps font matches in a line-based text file, together with a record of what they depend on.
 * Writing puts down a header, the environment, the state of each watched path and then the
 * matches. Reading builds the same environment and state strings afresh and compares them with the
 * stored text, so both directions have to go through EnvironmentLine and StateOf. One difference
 * or one malformed line discards the whole file, not just the match it concerns.
 */
#include "platform/gdi/font_match_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace win::gdi {

namespace {

// Compared whole on reading, so changing this text turns existing files into a miss; do that
// whenever the line format changes.
constexpr std::string_view kHeader = "tunnelix font matches 1";

// What Fontconfig reads from the environment, and the locale its default
// language comes from.
constexpr const char* kSteeringVariables[] = {
    "FONTCONFIG_FILE",
    "FONTCONFIG_PATH",
    "FONTCONFIG_SYSROOT",
    "FC_LANG",
    "LC_ALL",
    "LC_CTYPE",
    "LANG",
    "HOME",
    "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",
    "XDG_CACHE_HOME",
};

// The state of a path as the file records it: "-" when it is missing.
std::string StateOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return "-";
    }
    // The text is compared for equality and not parsed, so the nanoseconds need no zero padding.
    // The inode number shows a file replaced by another of the same size and time.
    return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + ":" +
           std::to_string(info.st_size) + ":" + std::to_string(info.st_ino);
}

// An unset variable gives the bare name and an empty one gives the name with '=', so the two
// states differ.
std::string EnvironmentLine(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(name) + "=" + value : std::string(name);
}

// One line of the file must hold any of these whole.
bool FitsOnALine(std::string_view text) {
    return text.find_first_of("\t\n\r") == std::string_view::npos;
}

// The number must fill the whole text: "12" passes, while "12x", an empty text and a value too
// large for int fail.
bool ParseInt(std::string_view text, int* value) {
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && rest == text.data() + text.size();
}

// "match WEIGHT ITALIC PITCH INDEX BOLD ITALIC FIXED\tFACE\tPATH"
bool ParseMatch(std::string_view line, FontMatches* matches) {
    const std::size_t firstTab = line.find('\t');
    // Without a first tab, npos + 1 wraps to 0 and this search merely starts over; the check below
    // then rejects the line.
    const std::size_t secondTab = line.find('\t', firstTab + 1);
    if (firstTab == std::string_view::npos || secondTab == std::string_view::npos) {
        return false;
    }
    std::istringstream numbers{std::string(line.substr(0, firstTab))};
    std::string word;
    int values[7] = {};
    numbers >> word;
    for (int& value : values) {
        std::string field;
        if (!(numbers >> field) || !ParseInt(field, &value)) {
            return false;
        }
    }
    // The pitch has to fit a BYTE, or the cast below would turn 256 into 0.
    if (word != "match" || values[2] < 0 || values[2] > 255) {
        return false;
    }
    FontFile file;
    file.index = values[3];
    file.bold = values[4] != 0;
    file.italic = values[5] != 0;
    file.fixedPitch = values[6] != 0;
    file.path = std::string(line.substr(secondTab + 1));
    std::string face(line.substr(firstTab + 1, secondTab - firstTab - 1));
    matches->emplace(
        FontMatchKey{std::move(face), values[0], values[1] != 0, static_cast<BYTE>(values[2])},
        std::move(file));
    return true;
}

}  // namespace

std::string FontMatchCachePath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && cache[0] == '/') {
        return std::string(cache) + "/tunnelix/font-matches";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache/tunnelix/font-matches";
    }
    return {};
}

std::optional<FontMatches> ReadFontMatchCache(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line != kHeader) {
        return std::nullopt;
    }
    std::set<std::string> variablesSeen;
    FontMatches matches;
    while (std::getline(in, line)) {
        if (line.starts_with("env ")) {
            const std::string entry = line.substr(4);
            const std::string name = entry.substr(0, entry.find('='));
            if (EnvironmentLine(name.c_str()) != entry) {
                return std::nullopt;
            }
            variablesSeen.insert(name);
        } else if (line.starts_with("watch ")) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos ||
                StateOf(line.substr(tab + 1)) != line.substr(6, tab - 6)) {
                return std::nullopt;
            }
        } else if (!ParseMatch(line, &matches)) {
            return std::nullopt;
        }
    }
    // The loop checks just the lines it meets, so a variable with no line would pass unnoticed.
    // Equal counts plus every name present mean the two sets are the same.
    if (variablesSeen.size() != std::size(kSteeringVariables)) {
        return std::nullopt;
    }
    for (const char* name : kSteeringVariables) {
        if (!variablesSeen.contains(name)) {
            return std::nullopt;
        }
    }
    return matches;
}

bool WriteFontMatchCache(const std::string& file, const std::vector<std::string>& watched,
                         const FontMatches& matches) {
    // The text is complete before the disk is touched, so an unfit name or path leaves the
    // existing file alone.
    std::ostringstream text;
    text << kHeader << '\n';
    for (const char* name : kSteeringVariables) {
        const std::string entry = EnvironmentLine(name);
        if (!FitsOnALine(entry)) {
            return false;
        }
        text << "env " << entry << '\n';
    }
    std::set<std::string> paths(watched.begin(), watched.end());
    for (const auto& [key, font] : matches) {
        paths.insert(font.path);
    }
    for (const std::string& path : paths) {
        if (!FitsOnALine(path)) {
            return false;
        }
        text << "watch " << StateOf(path) << '\t' << path << '\n';
    }
    for (const auto& [key, font] : matches) {
        const auto& [face, weight, italic, pitch] = key;
        if (!FitsOnALine(face)) {
            return false;
        }
        // int{pitch} prints a number; a bare BYTE would be streamed as a character.
        text << "match " << weight << ' ' << italic << ' ' << int{pitch} << ' ' << font.index << ' '
             << font.bold << ' ' << font.italic << ' ' << font.fixedPitch << '\t' << face << '\t'
             << font.path << '\n';
    }

    std::error_code failed;
    const std::filesystem::path target(file);
    std::filesystem::create_directories(target.parent_path(), failed);
    // A name of this process's own, so two programs starting at once do not
    // write into one temporary file.
    const std::string temporary = file + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        // Closing flushes the buffer, so a full disk may show up first here; the check has to
        // follow it.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The temporary file lies beside the target because rename does not work across file systems.
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace win::gdi
