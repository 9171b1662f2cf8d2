// Finding a program as posix_spawnp would.
#pragma once

#include <string>
#include <string_view>

namespace win::shellexec {

// A name with '/' is taken as a path; else each PATH directory is tried.
// The path of the executable found, or empty.
std::string FindProgram(std::string_view name);

bool IsExecutableFile(const std::string& path);

}  // namespace win::shellexec
