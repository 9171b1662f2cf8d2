/*
 * Reads a directory once and splits its entries into subdirectories and files that match the
 * patterns, then sorts both lists. An unreadable directory gives empty lists with readable left
 * false, which tells it from an empty one.
 */
#include "platform/commdlg/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/commdlg/name_pattern.h"

namespace win::commdlg {

namespace {

void SortNames(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Names that differ only in case fall back to a byte comparison, so "README" reliably
        // comes before "readme".
        const int folded = strcasecmp(a.c_str(), b.c_str());
        return folded != 0 ? folded < 0 : a < b;
    });
}

bool EntryIsDirectory(int directoryFd, const dirent* entry) {
    if (entry->d_type == DT_DIR)
        return true;
    // The entry type usually avoids a stat. Links and unknown types need one, and it follows the
    // link; a broken link fails it and is treated as a file.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return fstatat(directoryFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

DirectoryContents ReadDirectory(const std::string& directory, std::string_view patterns) {
    DirectoryContents contents;
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        return contents;
    contents.readable = true;
    const bool showHidden = PatternsShowHidden(patterns);
    const int fd = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const bool hidden = name.front() == '.';
        // Patterns apply to files alone, so "*.txt" still leaves every visible subdirectory
        // listed.
        if (EntryIsDirectory(fd, entry)) {
            if (!hidden)
                contents.directories.emplace_back(name);
        } else if ((!hidden || showHidden) && MatchesPatterns(name, patterns)) {
            contents.files.emplace_back(name);
        }
    }
    closedir(listing);
    SortNames(contents.directories);
    SortNames(contents.files);
    return contents;
}

}  // namespace win::commdlg
