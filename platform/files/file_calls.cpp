// The handle calls: opening, gathered writes, reads, seeks and closing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_table.h"

namespace win {

namespace {

using files::OpenFileRecord;

// HFILE_ERROR as the unsigned calls return it: all bits set, so it cannot be mistaken for a small
// byte count.
constexpr UINT kCallFailed = static_cast<UINT>(HFILE_ERROR);

// write may accept only part of the bytes, so the loop goes on from where it stopped; a call
// interrupted by a signal is retried.
bool WriteAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Sends the gathered bytes to disk; a failure sticks to the file.
bool Flush(OpenFileRecord& f) {
    if (f.failed)
        return false;
    if (f.pendingBytes == 0)
        return true;
    const bool ok = WriteAll(f.fd, f.pending.get(), f.pendingBytes);
    // The buffer is emptied even on failure; the failed flag then makes later flushes and writes
    // refuse.
    f.pendingBytes = 0;
    f.failed = !ok;
    return ok;
}

// Bytes reach the disk in call order: what is pending is flushed before a block that does not fit.
// With 60000 bytes pending, 10000 more would exceed 65536, so the 60000 are written and the 10000
// gathered. A block of a whole buffer or more skips the copy.
bool Gather(OpenFileRecord& f, const char* bytes, std::size_t count) {
    if (f.pendingBytes + count > files::kWriteBufferSize && !Flush(f))
        return false;
    if (count >= files::kWriteBufferSize) {
        f.failed = !WriteAll(f.fd, bytes, count);
        return !f.failed;
    }
    if (!f.pending)
        f.pending = std::make_unique<char[]>(files::kWriteBufferSize);
    std::memcpy(f.pending.get() + f.pendingBytes, bytes, count);
    f.pendingBytes += count;
    return true;
}

// Flushing first moves the descriptor's position past the gathered bytes, so they are not cut off.
bool TruncateHere(OpenFileRecord& f) {
    if (!Flush(f))
        return false;
    const off_t here = lseek(f.fd, 0, SEEK_CUR);
    return here >= 0 && ftruncate(f.fd, here) == 0;
}

// Only the low two bits choose the access; other mode bits are ignored.
int OpenFlagsFor(int mode) {
    switch (mode & 0x3) {
        case OF_WRITE:
            return O_WRONLY;
        case OF_READWRITE:
            return O_RDWR;
        default:
            return O_RDONLY;
    }
}

HFILE Open(LPCSTR path, int flags, mode_t permissions) {
    if (!path || !path[0])
        return HFILE_ERROR;
    int fd;
    do {
        fd = open(path, flags | O_CLOEXEC, permissions);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return HFILE_ERROR;
    struct stat st;
    // open accepts a directory for reading, so directories are turned away here. errno is set
    // after close, which could change it.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        errno = EISDIR;
        return HFILE_ERROR;
    }
    return files::AddFile(fd);
}

}  // namespace

HFILE _lcreat(LPCSTR path, int attribute) {
    // The mode applies only when the file is created, and the umask still narrows it. The returned
    // handle can write even to a read-only file.
    const mode_t permissions = (attribute & ATTR_READONLY) ? 0444 : 0666;
    return Open(path, O_RDWR | O_CREAT | O_TRUNC, permissions);
}

HFILE _lopen(LPCSTR path, int mode) {
    return Open(path, OpenFlagsFor(mode), 0);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    OpenFileRecord* f = files::FindFile(file);
    // Gathered writes go out first, so the read starts at the right position and sees them.
    if (!f || (count > 0 && !buffer) || !Flush(*f))
        return kCallFailed;
    auto* bytes = static_cast<char*>(buffer);
    UINT total = 0;
    while (total < count) {
        const ssize_t got = read(f->fd, bytes + total, count - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return kCallFailed;
        }
        // End of file ends the loop with a short count, which is not an error.
        if (got == 0)
            break;
        total += static_cast<UINT>(got);
    }
    return total;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    OpenFileRecord* f = files::FindFile(file);
    if (!f || f->failed || (count > 0 && !buffer))
        return kCallFailed;
    // A zero-length write sets the file's end at the current position.
    if (count == 0)
        return TruncateHere(*f) ? 0 : kCallFailed;
    // Success may mean only that the bytes were gathered; a disk error can surface in a later
    // call.
    return Gather(*f, static_cast<const char*>(buffer), count) ? count : kCallFailed;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    OpenFileRecord* f = files::FindFile(file);
    // Gathered bytes belong at the old position, and FILE_END must count them.
    if (!f || !Flush(*f))
        return HFILE_ERROR;
    if (origin < FILE_BEGIN || origin > FILE_END)
        return HFILE_ERROR;
    const int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
    const off_t at = lseek(f->fd, offset, whence);
    // The result is a 32-bit position, as on the original platform.
    if (at < 0 || at > 0x7FFFFFFF)
        return HFILE_ERROR;
    return static_cast<LONG>(at);
}

HFILE _lclose(HFILE file) {
    OpenFileRecord* f = files::FindFile(file);
    if (!f)
        return HFILE_ERROR;
    const bool flushed = Flush(*f);
    // errno is saved after each step because the next one may overwrite it. The descriptor is
    // closed and the handle released even when the flush fails.
    const int flushError = errno;
    const bool closed = close(f->fd) == 0;
    const int closeError = errno;
    files::ReleaseFile(file);
    if (flushed && closed)
        return 0;
    // The reason of the step that failed first.
    errno = flushed ? closeError : flushError;
    return HFILE_ERROR;
}

}  // namespace win
