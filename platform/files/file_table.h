// The open files behind HFILE values: each slot holds the descriptor, the
// gathered writes not yet on disk and whether a write has failed.
#pragma once

#include <memory>
#include <vector>

#include "platform/files/files.h"

namespace win::files {

inline constexpr std::size_t kWriteBufferSize = 64 * 1024;

struct OpenFileRecord {
    int fd = -1;
    std::unique_ptr<char[]> pending;  // allocated on the first small write
    std::size_t pendingBytes = 0;
    bool failed = false;
};

// A new handle for fd; HFILE_ERROR when the table is full (fd is then closed).
HFILE AddFile(int fd);
// Null for a handle that is not open (never opened, closed, or stale).
OpenFileRecord* FindFile(HFILE file);
void ReleaseFile(HFILE file);

// Closes every open file as _lclose does, writes still gathered first, so a
// test starts with no file open, as a fresh process does.
void ResetFileState();

}  // namespace win::files
