/*
 * Works on paths purely as text, without asking the disk whether anything exists. CompletePath
 * turns typed text into a normal absolute path, with HomeDirectory supplying the start for "~".
 * The remaining functions split a path, and all of them rest on FileNameOffset, directly or
 * through ExtensionOffset.
 */
#include "platform/commdlg/path_text.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace win::commdlg {

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    // A relative HOME is passed over. The leading '/' also keeps CompletePath from taking its "~"
    // branch and calling back here.
    if (home && home[0] == '/')
        return CompletePath(home, "/");
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return CompletePath(entry->pw_dir, "/");
    return "/";
}

std::string CompletePath(std::string_view typed, const std::string& current) {
    std::string whole;
    if (typed == "~" || typed.starts_with("~/"))
        whole = HomeDirectory() + "/" + std::string(typed.substr(1));
    else if (typed.starts_with('/'))
        whole = std::string(typed);
    else
        whole = current + "/" + std::string(typed);

    std::vector<std::string_view> parts;
    // The parts are views into whole, so whole must not change until path has been built.
    const std::string_view text(whole);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(start, end - start);
        // With current "/x/y", "../b/./c" becomes "/x/b/c". A ".." at the root has nothing to
        // remove and is ignored. Symbolic links are not followed.
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path;
    for (std::string_view part : parts) {
        path += '/';
        path += part;
    }
    return path.empty() ? "/" : path;
}

std::size_t FileNameOffset(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string_view FileNameOf(std::string_view path) {
    return path.substr(FileNameOffset(path));
}

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives an empty string.
std::string DirectoryOf(std::string_view path) {
    const std::size_t offset = FileNameOffset(path);
    if (offset == 0)
        return {};
    return offset == 1 ? "/" : std::string(path.substr(0, offset - 1));
}

std::size_t ExtensionOffset(std::string_view path) {
    const std::size_t name = FileNameOffset(path);
    const std::size_t dot = path.rfind('.');
    // In "/a.b/c" the '.' at 2 lies before the name at 5, so the result is the size, 6. "/a/c.txt"
    // gives 5.
    if (dot == std::string_view::npos || dot < name)
        return path.size();
    return dot + 1 == path.size() ? 0 : dot + 1;
}

// A name that ends with '.' counts as having an extension, because its offset 0 differs from the
// size.
bool HasExtension(std::string_view path) {
    return ExtensionOffset(path) != path.size();
}

}  // namespace win::commdlg
