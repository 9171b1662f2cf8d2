// Profile calls made while a ProfileBatch lives look at each file and at the
// Windows directory on disk once: a settings or bookmark file read or written
// key by key costs one look, not one per key. Outside a batch every call
// looks again, so a file that another process rewrote is seen by the next
// call. Batches nest; the outermost one counts.
#pragma once

#include <cstdint>
#include <string>

namespace win {

class ProfileBatch {
  public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
};

namespace kernel {
// The outermost batch under way, numbered from 1; 0 outside every batch.
std::uint64_t CurrentProfileBatch();
// The directory of the profile files: within a batch looked up at its first
// call and kept until the batch ends, outside one looked up every time.
std::string ProfileDirectory();
}  // namespace kernel

}  // namespace win
