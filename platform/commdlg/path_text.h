// Paths as text: completing what the user typed against the current
// directory, and finding the file name and its extension in a path.
#pragma once

#include <string>
#include <string_view>

namespace win::commdlg {

// $HOME, else the password database's home, else "/".
std::string HomeDirectory();

// An absolute path without ".", ".." or repeated '/' and without a final '/'
// (except "/" itself). "~" and "~/..." start at home; other relative text
// starts at current.
std::string CompletePath(std::string_view typed, const std::string& current);

// Where the file name starts: after the last '/'.
std::size_t FileNameOffset(std::string_view path);
std::string_view FileNameOf(std::string_view path);
std::string DirectoryOf(std::string_view path);

// The offset after the last '.' of the file name; path.size() when the file
// name has no '.'; 0 when it ends with '.'. A '.' in a directory is no extension.
std::size_t ExtensionOffset(std::string_view path);
bool HasExtension(std::string_view path);

}  // namespace win::commdlg
