/*
 * Replaces a file's contents by writing a temporary beside it, syncing that and renaming it over
 * the target, so a reader finds either the old contents or the new. Errors come back as errno
 * values, 0 meaning success. Before each step InjectedFault lets a hook make that step fail.
 * Temporaries left by an interrupted save are removed separately, recognized by the name pattern
 * that ReplaceFile gives them.
 */
#include "platform/kernel/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace win::kernel {
namespace {

ReplaceFaultHook faultHook = nullptr;
void* faultContext = nullptr;

// 0 lets the step go on; another value is returned as that step's error.
int InjectedFault(ReplaceStep step) {
    return faultHook ? faultHook(step, faultContext) : 0;
}

// A link is replaced at its target, so settings kept in a dotfiles
// repository through a symbolic link stay there.
std::string ResolvedTarget(const char* path) {
    char resolved[PATH_MAX];
    struct stat info;
    if (lstat(path, &info) == 0 && S_ISLNK(info.st_mode) && realpath(path, resolved)) {
        return resolved;
    }
    return path;
}

// "a" gives ".", "/a" gives "/" and "/x/a" gives "/x".
std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// "/x/a.ini" gives "/x/.a.ini.XXXXXX". It stays in the target's directory because rename cannot
// cross file systems.
std::string TemporaryPattern(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return directory + "." + name + ".XXXXXX";
}

constexpr std::size_t kTemporarySuffix = 6;  // the XXXXXX mkstemp fills in
// A younger temporary may belong to a save still running in another process.
constexpr time_t kSaveUnderWaySeconds = 60;

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
    // For "a.ini" the entry must have 5 + 2 + 6 = 13 characters. The length is tested first, so
    // the indexes after it are in range.
    if (entry.size() != name.size() + 2 + kTemporarySuffix || entry[0] != '.' ||
        entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.')
        return false;
    for (char c : entry.substr(name.size() + 2)) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

int WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        if (int fault = InjectedFault(ReplaceStep::Write))
            return fault;
        std::size_t block = std::min(contents.size(), kReplaceBlockSize);
        ssize_t written = write(fd, contents.data(), block);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // write may take less than the block; the rest goes out on the next round.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int SyncDirectory(const std::string& directory) {
    if (int fault = InjectedFault(ReplaceStep::SyncDirectory))
        return fault;
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot sync a directory and say EINVAL or ENOTSUP, which counts as
    // success. The result is saved before close can change errno.
    int result = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    close(fd);
    return result;
}

// New files are private to the user; a replaced file keeps its permissions.
void CopyPermissions(int fd, const std::string& target) {
    struct stat info;
    mode_t mode = stat(target.c_str(), &info) == 0 ? info.st_mode & 07777 : 0600;
    fchmod(fd, mode);
}

int WriteTemporary(int fd, const std::string& target, std::string_view contents) {
    CopyPermissions(fd, target);
    if (int error = WriteAll(fd, contents))
        return error;
    if (int fault = InjectedFault(ReplaceStep::SyncFile))
        return fault;
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (fsync(fd) != 0)
        return errno;
    return 0;
}

}  // namespace

void RemoveAbandonedTemporaries(const char* path) {
    const std::string target = ResolvedTarget(path);
    const std::string directory = DirectoryOf(target);
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is taken.
    const std::string name = target.substr(target.rfind('/') + 1);
    DIR* listing = opendir(directory.c_str());
    if (!listing)
        return;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        if (!IsTemporaryOf(entry->d_name, name))
            continue;
        const std::string temporary = directory + "/" + entry->d_name;
        struct stat info;
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime >= kSaveUnderWaySeconds)
            unlink(temporary.c_str());
    }
    closedir(listing);
}

void SetReplaceFaultHook(ReplaceFaultHook hook, void* context) {
    faultHook = hook;
    faultContext = context;
}

int ReplaceFile(const char* path, std::string_view contents) {
    std::string target = ResolvedTarget(path);
    std::string temporary = TemporaryPattern(target);
    if (int fault = InjectedFault(ReplaceStep::CreateTemporary))
        return fault;
    // Fills in the XXXXXX in place, so temporary holds the real name from here on.
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;

    int error = WriteTemporary(fd, target, contents);
    // Asked for before close but applied after it, so the descriptor is closed in either case. The
    // first error is the one kept.
    int closeFault = InjectedFault(ReplaceStep::CloseFile);
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error)
        error = closeFault;
    if (!error)
        error = InjectedFault(ReplaceStep::Rename);
    if (!error && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        // The target has not been touched at this point; only the temporary has to go.
        unlink(temporary.c_str());
        return error;
    }
    // An error from here comes after the rename, so the new contents are already in place.
    return SyncDirectory(DirectoryOf(target));
}

}  // namespace win::kernel
