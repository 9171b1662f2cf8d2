#include "platform/kernel/profile_batch.h"

namespace win {
namespace {

struct BatchState {
    int depth = 0;
    std::uint64_t last = 0;
};

BatchState state;

}  // namespace

ProfileBatch::ProfileBatch() {
    if (state.depth++ == 0)
        ++state.last;
}

ProfileBatch::~ProfileBatch() {
    --state.depth;
}

namespace kernel {
std::uint64_t CurrentProfileBatch() {
    return state.depth > 0 ? state.last : 0;
}
}  // namespace kernel

}  // namespace win
