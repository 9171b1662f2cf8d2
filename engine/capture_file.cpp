/*
 * Writes a reply to disk and remembers the first thing that went wrong. A failure sticks: later
 * writes are refused, and close still reports it until create or append starts afresh. Callers
 * check close as well as write, then turn the state into a status text.
 */
#include "engine/capture_file.h"

#include <cerrno>
#include <memory>

#include "resources/resource_ids.h"

namespace {

constexpr unsigned kCopyChunk = 2048;

}  // namespace

void CaptureFile::fail() {
    // Only the first error is kept; EIO stands in when errno was not set.
    if (!failed_)
        error_ = errno != 0 ? errno : EIO;
    failed_ = true;
}

bool CaptureFile::create(const std::string& path) {
    close();
    failed_ = false;
    error_ = 0;
    file_ = win::_lcreat(path.c_str(), win::ATTR_NORMAL);
    return open();
}

bool CaptureFile::append(const std::string& path) {
    close();
    failed_ = false;
    error_ = 0;
    file_ = win::_lopen(path.c_str(), win::OF_WRITE);
    if (open() && win::_llseek(file_, 0, win::FILE_END) == win::HFILE_ERROR)
        fail();
    return open() && !failed_;
}

bool CaptureFile::write(std::string_view bytes) {
    if (failed_ || !open())
        return false;
    // Must not reach _lwrite, where a count of zero truncates the file at the current position.
    if (bytes.empty())
        return true;
    const auto count = static_cast<win::UINT>(bytes.size());
    // Cleared so that a short write does not pick up a stale errno.
    errno = 0;
    if (win::_lwrite(file_, bytes.data(), count) != count)
        fail();
    return !failed_;
}

bool CaptureFile::close() {
    if (!open())
        return !failed_;
    errno = 0;
    if (win::_lclose(file_) == win::HFILE_ERROR)
        fail();
    // Dropped even after a failed close, so the destructor does not close the handle twice.
    file_ = win::HFILE_ERROR;
    return !failed_;
}

win::WORD CaptureFailureStatus(const CaptureFile& file) {
    // A file that could not be opened has no failure recorded.
    if (!file.failed())
        return kStatusCaptureFileError;
    return file.error() == ENOSPC || file.error() == EDQUOT ? kStatusDiskFull
                                                            : kStatusCaptureWriteFailed;
}

bool CopyInto(const std::string& from, CaptureFile& to) {
    const win::HFILE source = win::_lopen(from.c_str(), win::OF_READ);
    if (source == win::HFILE_ERROR)
        return false;
    auto chunk = std::make_unique<char[]>(kCopyChunk);
    bool copied = true;
    for (;;) {
        const win::UINT got = win::_lread(source, chunk.get(), kCopyChunk);
        if (got == static_cast<win::UINT>(win::HFILE_ERROR)) {
            copied = false;
            break;
        }
        if (got == 0)
            break;
        if (!to.write({chunk.get(), got})) {
            copied = false;
            break;
        }
    }
    win::_lclose(source);
    return copied;
}
