// The local file a reply is written into, block by block as it arrives.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/files.h"

class CaptureFile {
  public:
    CaptureFile() = default;
    ~CaptureFile() { close(); }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    // Creates (or empties) the file; false when it cannot be.
    bool create(const std::string& path);
    // Opens an existing file to add to its end; false when it cannot be.
    bool append(const std::string& path);
    // false once a write has failed (a full disk); later writes are refused.
    bool write(std::string_view bytes);
    // false when the file could not be completed on disk.
    bool close();

    bool open() const { return file_ != win::HFILE_ERROR; }
    bool failed() const { return failed_; }
    // The errno of the first failed write or close, 0 before one.
    int error() const { return error_; }

  private:
    void fail();

    win::HFILE file_ = win::HFILE_ERROR;
    bool failed_ = false;
    int error_ = 0;
};

// The status text for a capture that went wrong: the file could not be
// made, the disk is full, or another write failed.
win::WORD CaptureFailureStatus(const CaptureFile& file);

// Copies the file at from to the end of to in 2048-byte chunks; false when
// reading or writing fails.
bool CopyInto(const std::string& from, CaptureFile& to);
