// Starting a program that lives on by itself.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace win::shellexec {

// Starts argv[0] (searched on PATH) in its own session, in directory (empty:
// ours), with only descriptors 0 to 2 and default signal handling. SE_STARTED,
// or the ShellExecute failure code of the spawn's error.
UINT SpawnDetached(const std::vector<std::string>& argv, const std::string& directory);

}  // namespace win::shellexec
