// The short program name that stands for an application in Save dialog filters.
#pragma once

#include <string>
#include <string_view>

// The command's program without its directory and from its first '.' on:
// "wtnvt.exe -t vt100 %1" gives "wtnvt"; an empty command gives "".
std::string ProgramLabel(std::string_view command);
