// What the file dialog lists for a directory: its subdirectories and the
// files that match the patterns, each sorted without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::commdlg {

struct DirectoryContents {
    bool readable = false;
    std::vector<std::string> directories;  // symbolic links to directories too
    std::vector<std::string> files;
};

DirectoryContents ReadDirectory(const std::string& directory, std::string_view patterns);

bool IsDirectory(const std::string& path);
bool Exists(const std::string& path);

}  // namespace win::commdlg
