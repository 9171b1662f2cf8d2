// Where the layer keeps its files, computed from the environment on each call
// so that a changed $XDG_CONFIG_HOME takes effect at once.
#pragma once

#include <string>

namespace win::kernel {

std::string WindowsDirectoryPath();
// Like mkdir -p. Returns 0, or the errno of the directory that could not be made.
int CreateDirectories(const std::string& path, unsigned mode);
std::string DownloadDirectoryPath();

// A bare file name is placed in the Windows directory; a name with a '/' is
// used as given. Within a ProfileBatch the directory is found once.
std::string ProfilePath(const char* file);

}  // namespace win::kernel
