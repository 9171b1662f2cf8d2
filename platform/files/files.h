// The file calls of the original platform: _lcreat, _lopen, _lread, _lwrite,
// _llseek and _lclose, OpenFile for deletion and existence tests, and
// RemoveFile. Paths use '/'.
//
// Small writes are gathered in a 64 KiB buffer per file and reach the disk
// when it fills, on a write larger than it, before a read or a seek on the
// same file, and on _lclose. A write that fails (a full disk) is reported by
// the call that hits it, or by _lclose for data still buffered; after a
// failure every later write and the close of that file report HFILE_ERROR,
// so a short file is never taken for a complete one. The call that hits a
// failure leaves its reason in errno.
#pragma once

#include "platform/base/types.h"

namespace win {

// A table slot in the low 16 bits and a generation above it, so a closed
// handle is refused instead of reaching a file opened later.
using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// _lopen and OpenFile access modes.
inline constexpr int OF_READ = 0x0000;
inline constexpr int OF_WRITE = 0x0001;
inline constexpr int OF_READWRITE = 0x0002;
// OpenFile actions.
inline constexpr UINT OF_DELETE = 0x0200;
inline constexpr UINT OF_CREATE = 0x1000;
inline constexpr UINT OF_EXIST = 0x4000;

// _lcreat attributes: 0 a normal file, 1 read-only (the handle still writes).
inline constexpr int ATTR_NORMAL = 0x00;
inline constexpr int ATTR_READONLY = 0x01;

// _llseek origins.
inline constexpr int FILE_BEGIN = 0;
inline constexpr int FILE_CURRENT = 1;
inline constexpr int FILE_END = 2;

inline constexpr int OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
    BYTE cBytes = sizeof(OFSTRUCT);
    BYTE fFixedDisk = 1;
    WORD nErrCode = 0;  // the DOS error code of a failure: 2 not found, 3 no path, 5 denied
    BYTE reserved[4] = {};
    // The absolute path, or empty when it is longer than the field.
    char szPathName[OFS_MAXPATHNAME] = {};
};

// Creates or truncates the file for reading and writing.
HFILE _lcreat(LPCSTR path, int attribute);
// Opens an existing file (OF_READ, OF_WRITE or OF_READWRITE).
HFILE _lopen(LPCSTR path, int mode);
// Reads up to count bytes; fewer only at the end of the file. HFILE_ERROR on failure.
UINT _lread(HFILE file, void* buffer, UINT count);
// Writes all count bytes, or returns HFILE_ERROR. A count of 0 cuts (or
// extends) the file at the current position.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// The new position from the start, or HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);
// 0, or HFILE_ERROR when buffered data could not be written; the handle is
// released either way.
HFILE _lclose(HFILE file);

// OF_DELETE removes the file, OF_EXIST opens and closes it (both return a
// positive value on success), OF_CREATE is _lcreat, and an access mode alone
// is _lopen. HFILE_ERROR with of->nErrCode on failure.
HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT style);

// Deletes the file; FALSE when it cannot (missing, a directory, no permission).
BOOL RemoveFile(LPCSTR path);

}  // namespace win
