// The filter list of OPENFILENAME: pairs of description and pattern, each
// ended by a NUL, the list ended by a second NUL.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace win::commdlg {

struct FileFilter {
    std::string description;
    std::string pattern;
};

// A description without its pattern at the end is dropped; null gives none.
std::vector<FileFilter> ParseFilters(LPCSTR filters);

}  // namespace win::commdlg
