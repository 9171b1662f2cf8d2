// OpenFile's actions on a path (delete, test, create, open) and RemoveFile.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/files/files.h"

namespace win {

namespace {

WORD DosErrorOf(int error) {
    switch (error) {
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        default:
            return 5;
    }
}

// Leaves the name empty when the path cannot be resolved or does not fit with its terminator: 127
// characters are stored, 128 are not.
void RecordPath(LPCSTR path, OFSTRUCT* of) {
    of->szPathName[0] = '\0';
    char absolute[PATH_MAX];
    if (!realpath(path, absolute))
        return;
    if (std::strlen(absolute) < sizeof of->szPathName)
        std::strcpy(of->szPathName, absolute);
}

// Reads errno, so nothing that may change it can run between the failed call and this one.
HFILE Fail(OFSTRUCT* of) {
    of->nErrCode = DosErrorOf(errno);
    return HFILE_ERROR;
}

}  // namespace

BOOL RemoveFile(LPCSTR path) {
    if (!path || !path[0])
        return FALSE;
    struct stat st;
    if (lstat(path, &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    return unlink(path) == 0 ? TRUE : FALSE;
}

HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT style) {
    OFSTRUCT ignored;
    if (!of)
        of = &ignored;
    *of = OFSTRUCT{};
    if (!path || !path[0]) {
        errno = ENOENT;
        return Fail(of);
    }
    if (style & OF_DELETE) {
        // The path is resolved before the removal, because realpath fails on a file that is gone.
        RecordPath(path, of);
        if (!RemoveFile(path)) {
            // RemoveFile turns a directory down without setting errno, so the reason is supplied
            // here and becomes code 5.
            struct stat st;
            if (lstat(path, &st) == 0 && S_ISDIR(st.st_mode))
                errno = EACCES;
            return Fail(of);
        }
        return 1;
    }
    const HFILE file = (style & OF_CREATE) ? _lcreat(path, ATTR_NORMAL)
                                           : _lopen(path, static_cast<int>(style & 0x3));
    if (file == HFILE_ERROR)
        return Fail(of);
    // A file that OF_CREATE makes can only be resolved once it exists, hence after the open.
    RecordPath(path, of);
    if (style & OF_EXIST) {
        _lclose(file);
        return 1;
    }
    return file;
}

}  // namespace win
