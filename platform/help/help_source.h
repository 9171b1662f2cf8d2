// Where a help file's text comes from, and what its window is called.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win::help {

// Files bigger than this are refused rather than read into memory.
inline constexpr std::size_t kMaxHelpFileBytes = 16u << 20;

// The program's HELP resource of that name (the name as given, then in lower
// case, since file names on the original platform ignore case); else the
// file at that path when the name has a '/', or of that name in the Windows
// directory. nullopt when none can be read.
std::optional<std::string> ReadHelpFile(std::string_view name);

// One window per file, whatever the case of its name.
std::string HelpFileKey(std::string_view name);

// "tunnelix.hlp" and "/x/Tunnelix.HLP" are both "Tunnelix".
std::string ProgramNameOf(std::string_view name);

}  // namespace win::help
