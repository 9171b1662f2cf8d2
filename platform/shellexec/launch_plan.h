// What ShellExecute starts for a program name and a parameter string: the
// stand-ins for the original platform's accessory programs, documents opened
// with the desktop's opener, and everything else as given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace win::shellexec {

struct LaunchPlan {
    std::vector<std::string> argv;  // argv[0] is the program, for posix_spawnp
    UINT error = 0;                 // a ShellExecute failure code when argv is empty
};

// directory: where relative names are looked for (empty: the current one).
LaunchPlan PlanLaunch(std::string_view file, std::string_view parameters,
                      const std::string& directory);

}  // namespace win::shellexec
