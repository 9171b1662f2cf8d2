/*
 * Keeps the records of open files in one process-wide table, which takes ownership of each in
 * AddFile.
 */
#include "platform/files/file_table.h"

#include <unistd.h>

#include "platform/base/handle_table.h"

namespace win::files {

namespace {

IntegerHandleTable<OpenFileRecord, HFILE>& Files() {
    static IntegerHandleTable<OpenFileRecord, HFILE> table;
    return table;
}

}  // namespace

HFILE AddFile(int fd) {
    auto record = std::make_unique<OpenFileRecord>();
    record->fd = fd;
    const HFILE file = Files().add(std::move(record));
    if (file == 0) {
        close(fd);
        return HFILE_ERROR;
    }
    return file;
}

OpenFileRecord* FindFile(HFILE file) {
    return Files().find(file);
}

// Drops only the record, without flushing or closing the descriptor; _lclose does both before it
// calls this.
void ReleaseFile(HFILE file) {
    Files().remove(file);
}

void ResetFileState() {
    for (const HFILE file : Files().handles())
        _lclose(file);
}

}  // namespace win::files
