// The parameter string of ShellExecute as a list of arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::shellexec {

// Split at blanks and tabs outside double quotes; \" is a literal quote and
// \\ before a quote one backslash; other backslashes are kept as they are.
std::vector<std::string> SplitParameters(std::string_view parameters);

}  // namespace win::shellexec
