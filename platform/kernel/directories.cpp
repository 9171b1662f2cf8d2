/*
 * Works out the settings and download directories from the environment, with the home directory as
 * the fallback, and creates them when they are missing. The public functions hand the paths out
 * through CopyOut, which sets the rules for short buffers.
 */
#include "platform/kernel/directories.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_batch.h"

namespace win::kernel {
namespace {

// The XDG rules ignore a relative path in these variables.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// Tries HOME, then the user's passwd entry, then /tmp, so the result is never empty for want of a
// variable.
std::string HomeDirectory() {
    std::string home = AbsoluteVariable("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        // Points into buffer, so it is copied into the returned string before buffer goes away.
        return found->pw_dir;
    }
    return "/tmp";
}

// Turns "/a//" into "/a" but leaves a lone "/" alone.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Returns the length without the terminator when the path fits, else the size needed with it.
// "/home/a" in 8 bytes returns 7; in 7 bytes it returns 8 and leaves an empty string. Size 0 with
// a null buffer just asks for the size.
UINT CopyOut(const std::string& path, LPSTR buffer, UINT size) {
    if (path.size() + 1 > size) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return static_cast<UINT>(path.size() + 1);
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}

}  // namespace

// A failure here shows when a file in the directory is written, with this reason.
int CreateDirectories(const std::string& path, unsigned mode) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    // The search starts at 1 to step over the leading slash: "/a/b" makes "/a", then "/a/b".
    // EEXIST is passed over because parents usually exist.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            return 0;
    }
}

std::string WindowsDirectoryPath() {
    std::string base = AbsoluteVariable("XDG_CONFIG_HOME");
    if (base.empty())
        base = HomeDirectory() + "/.config";
    std::string path = WithoutTrailingSlashes(base) + "/tunnelix";
    CreateDirectories(path, 0700);
    return path;
}

std::string DownloadDirectoryPath() {
    std::string path = AbsoluteVariable("XDG_DOWNLOAD_DIR");
    if (path.empty())
        path = HomeDirectory() + "/Downloads";
    path = WithoutTrailingSlashes(path);
    CreateDirectories(path, 0755);
    return path;
}

std::string ProfilePath(const char* file) {
    if (std::strchr(file, '/'))
        return file;
    return ProfileDirectory() + "/" + file;
}

}  // namespace win::kernel

namespace win {

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return kernel::CopyOut(kernel::WindowsDirectoryPath(), buffer, size);
}

UINT GetDownloadDirectory(LPSTR buffer, UINT size) {
    return kernel::CopyOut(kernel::DownloadDirectoryPath(), buffer, size);
}

}  // namespace win
