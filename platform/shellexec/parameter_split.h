// The parameter string of ShellExecute as a list of arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::shellexec {

std::vector<std::string> SplitParameters(std::string_view parameters);

}  // namespace win::shellexec
