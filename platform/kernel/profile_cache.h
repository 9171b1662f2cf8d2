// The profile cache: each file is read once and kept in memory; changes stay
// there until the file is flushed, so a save of many keys replaces the file
// once. A file that changed on disk since it was read, and that has no
// unwritten changes, is read again.
#pragma once

#include <string>

#include "platform/kernel/profile_document.h"

namespace win::kernel {

ProfileDocument& CachedProfile(const std::string& path);

// Writes the file when it has unwritten changes. Returns 0, or the errno of
// the failure, logged with the file name on stderr; the changes stay in the
// cache and the old file stays as it was. FlushAllProfiles gives the first error.
int FlushProfile(const std::string& path);
int FlushAllProfiles();

// Forgets every cached file without writing it (tests that remove their files).
void DiscardProfileCache();

}  // namespace win::kernel
