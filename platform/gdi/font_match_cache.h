// The font matches of earlier runs, kept in a small file so that a start-up
// need not load Fontconfig (its configuration and caches cost more than the
// rest of the start together). The file is trusted only while everything
// the matches came from is as it was: each configuration file and font
// directory Fontconfig read (an added or removed font changes its
// directory), the matched font files, and the environment variables that
// steer Fontconfig. Anything else, or a file that does not parse, is a miss.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi_state.h"

namespace win::gdi {

using FontMatches = std::map<FontMatchKey, FontFile>;

// $XDG_CACHE_HOME/tunnelix/font-matches, else under $HOME/.cache; empty
// when neither is set.
std::string FontMatchCachePath();

// The matches in the file, or nothing when it is missing, malformed or
// stale.
std::optional<FontMatches> ReadFontMatchCache(const std::string& file);

// Replaces the file (a new one renamed over it, so a reader sees the old or
// the new). `watched` are the paths the matches depend on; the matched font
// files are watched as well. False when it cannot be written.
bool WriteFontMatchCache(const std::string& file, const std::vector<std::string>& watched,
                         const FontMatches& matches);

}  // namespace win::gdi
