// Crash-safe replacement of a whole file: the new contents go to a temporary
// file beside the old one, are flushed to the disk and renamed over the old
// file, and the directory is flushed too. Whatever happens at any moment, the
// path names either the complete old file or the complete new one.
#pragma once

#include <cstddef>
#include <string_view>

namespace win::kernel {

enum class ReplaceStep {
    CreateTemporary,
    Write,  // once before each block of at most kReplaceBlockSize bytes
    SyncFile,
    CloseFile,
    Rename,
    SyncDirectory,
};

inline constexpr std::size_t kReplaceBlockSize = 64 * 1024;

// Replaces path (following a symbolic link to its target) with contents.
// Returns 0, or the errno of the step that failed; a failure before the
// rename leaves the old file untouched and removes the temporary file.
int ReplaceFile(const char* path, std::string_view contents);

// Removes the temporary files that replacements of path cut short by a kill
// left beside its target (".name.XXXXXX"). One changed in the last minute
// may belong to another program's save under way and is left alone.
void RemoveAbandonedTemporaries(const char* path);

// Fault injection for tests: the hook runs before each step; a nonzero result
// makes that step fail with that errno. Null removes the hook.
using ReplaceFaultHook = int (*)(ReplaceStep step, void* context);
void SetReplaceFaultHook(ReplaceFaultHook hook, void* context);

}  // namespace win::kernel
