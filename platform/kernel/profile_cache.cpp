/*
 * Keeps parsed profile files in one process-wide map from path to document, together with the
 * file's stamp at the time it was read or written. A lookup loads a new path, or reloads a clean
 * document when the stamp on disk differs; callers then change the document in place. Flushing
 * serializes dirty documents, replaces their files and takes a new stamp, so that the cache's own
 * write does not look like a foreign change. Within a profile batch, the stamp of a file is
 * compared at most once.
 */
#include "platform/kernel/profile_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/kernel/directories.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/profile_batch.h"

namespace win::kernel {
namespace {

// Enough of a file's identity to notice that someone else rewrote it.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The change time also moves when only permissions change, so a file that could not be read is
    // tried again once its mode is corrected.
    timespec changed{};

    static FileStamp Of(const struct stat& info) {
        return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
    }
    bool operator==(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

// A missing file gives the default stamp, which differs from that of an existing file, so creation
// and deletion are both noticed.
FileStamp StampOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? FileStamp::Of(info) : FileStamp{};
}

struct CachedFile {
    ProfileDocument document;
    FileStamp stamp;
    // A file that exists but cannot be read is never replaced: what it holds
    // is unknown and would be lost. Holds the errno of the failed read.
    int readError = 0;
    // The profile batch in which the stamp was last compared with the disk.
    std::uint64_t lookedAtIn = 0;
};

void Log(const char* what, const std::string& path, int error) {
    std::fprintf(stderr, "tunnelix: %s %s: %s\n", what, path.c_str(), std::strerror(error));
}

int ReadWhole(int fd, std::string& bytes) {
    char block[16384];
    for (;;) {
        ssize_t got = read(fd, block, sizeof block);
        if (got == 0)
            return 0;
        if (got < 0) {
            // A signal that interrupts the read is no failure; nothing was read, so the same read
            // is repeated.
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

CachedFile Load(const std::string& path) {
    CachedFile file;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary empty document without a read error, so a first save may
        // create it.
        if (errno != ENOENT) {
            file.readError = errno;
            file.stamp = StampOf(path);
            Log("cannot read", path, file.readError);
        }
        return file;
    }
    struct stat info {};
    std::string bytes;
    // The stamp is taken before the contents are read. If someone writes to the file during the
    // read, the stored stamp is the older one, and a later comparison leads to a reload.
    int error = fstat(fd, &info) != 0 ? errno : ReadWhole(fd, bytes);
    close(fd);
    file.stamp = FileStamp::Of(info);
    if (error) {
        file.readError = error;
        Log("cannot read", path, error);
        return file;
    }
    file.document = ProfileDocument::Parse(bytes);
    return file;
}

class ProfileCache {
  public:
    ~ProfileCache() { FlushAll(); }

    ProfileDocument& Get(const std::string& path) {
        const std::uint64_t batch = CurrentProfileBatch();
        auto found = files_.find(path);
        if (found == files_.end()) {
            // Map nodes stay where they are when the map grows, so a returned reference survives
            // loads of other paths.
            CachedFile& file = files_.emplace(path, Load(path)).first->second;
            file.lookedAtIn = batch;
            return file.document;
        }
        CachedFile& file = found->second;
        // Batch number 0 means no batch. Without the test for it, a file last looked up outside a
        // batch would match and never be compared again.
        const bool lookedAt = batch != 0 && file.lookedAtIn == batch;
        // A dirty document is kept even if the disk has changed, since a reload would lose the
        // unwritten changes. A reload assigns over the old document, so pointers into its lines do
        // not outlive it.
        if (!lookedAt && !file.document.dirty() && !(StampOf(path) == file.stamp))
            file = Load(path);
        file.lookedAtIn = batch;
        return file.document;
    }

    int Flush(const std::string& path) {
        auto found = files_.find(path);
        return found == files_.end() ? 0 : Write(found->first, found->second);
    }

    int FlushAll() {
        int firstError = 0;
        // One file's failure does not keep the others from being written.
        for (auto& [path, file] : files_) {
            int error = Write(path, file);
            if (!firstError)
                firstError = error;
        }
        return firstError;
    }

    void Discard() { files_.clear(); }

  private:
    static int Write(const std::string& path, CachedFile& file) {
        if (!file.document.dirty())
            return 0;
        if (file.readError) {
            Log("will not overwrite unreadable", path, file.readError);
            return file.readError;
        }
        int error = EnsureDirectoryOf(path);
        if (!error)
            error = ReplaceFile(path.c_str(), file.document.Serialize());
        if (error) {
            Log("could not save", path, error);
            return error;
        }
        // Reached only after a successful replacement. On an error the document stays dirty, so
        // the next flush tries again.
        file.document.MarkClean();
        file.stamp = StampOf(path);
        return 0;
    }

    // A directory removed while the program runs is made again; one that
    // cannot be made gives its own reason, not the temporary file's.
    static int EnsureDirectoryOf(const std::string& path) {
        // A bare name or a file directly under the root has no directory to create.
        std::size_t slash = path.rfind('/');
        return slash == std::string::npos || slash == 0
                   ? 0
                   : CreateDirectories(path.substr(0, slash), 0700);
    }

    std::unordered_map<std::string, CachedFile> files_;
};

// Never destroyed, so profile calls made from other objects' destructors at
// exit still work; what is left unwritten reaches the disk at exit.
ProfileCache& TheCache() {
    static ProfileCache* cache = [] {
        auto* created = new ProfileCache;
        std::atexit([] { TheCache().FlushAll(); });
        return created;
    }();
    return *cache;
}

}  // namespace

ProfileDocument& CachedProfile(const std::string& path) {
    return TheCache().Get(path);
}
int FlushProfile(const std::string& path) {
    return TheCache().Flush(path);
}
int FlushAllProfiles() {
    return TheCache().FlushAll();
}
void DiscardProfileCache() {
    TheCache().Discard();
}

}  // namespace win::kernel
