// File name patterns as the file dialog takes them: '*' and '?' wildcards,
// several patterns separated by ';', letters matched without regard to case,
// and a final ".*" that also matches a name without a '.', so "*.*" is
// every name.
#pragma once

#include <string_view>

namespace win::commdlg {

bool IsPattern(std::string_view text);
bool MatchesPatterns(std::string_view name, std::string_view patterns);
// Names that begin with '.' are listed only when a pattern asks for them.
bool PatternsShowHidden(std::string_view patterns);

}  // namespace win::commdlg
