/*
 * Finds an executable by name, trying the PATH directories in order and returning the first
 * candidate that is a regular file we may execute.
 */
#include "platform/shellexec/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace win::shellexec {

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    // Directories can carry execute permission too, so the file type is tested as well.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FindProgram(std::string_view name) {
    if (name.empty())
        return {};
    const std::string wanted(name);
    if (wanted.find('/') != std::string::npos)
        return IsExecutableFile(wanted) ? wanted : std::string();
    const char* path = std::getenv("PATH");
    const std::string_view directories = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The <= lets an empty last entry count: for "/bin:" the final pass starts at 5, the string's
    // size, and tries the current directory.
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        if (end == std::string_view::npos)
            end = directories.size();
        std::string directory(directories.substr(start, end - start));
        // An empty entry is the current directory, as the shell takes it.
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + wanted;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace win::shellexec
