/*
 * Keeps one nesting counter for all batches, with a number and a directory that last as long as
 * the outermost batch. Nested batches change only the counter, so they share both.
 */
#include "platform/kernel/profile_batch.h"

#include "platform/kernel/directories.h"

namespace win {
namespace {

struct BatchState {
    int depth = 0;
    std::uint64_t last = 0;
    // Empty until the batch's first ProfileDirectory.
    std::string directory;
};

BatchState state;

}  // namespace

ProfileBatch::ProfileBatch() {
    if (state.depth++ == 0)
        ++state.last;
}

ProfileBatch::~ProfileBatch() {
    if (--state.depth == 0)
        state.directory.clear();
}

namespace kernel {
std::uint64_t CurrentProfileBatch() {
    return state.depth > 0 ? state.last : 0;
}

std::string ProfileDirectory() {
    if (state.depth == 0)
        return WindowsDirectoryPath();
    // An empty lookup result is not kept as an answer: the next call tries again.
    if (state.directory.empty())
        state.directory = WindowsDirectoryPath();
    return state.directory;
}
}  // namespace kernel

}  // namespace win
