// Names the local file a document is received into: in the download
// directory without asking while viewing when the associations allow it,
// else through the Save dialog. Names chosen while viewing are temporary.
#pragma once

#include <string>
#include <string_view>

#include "gopher/save_mode.h"

// The path, or empty when the user cancelled (status 18 is then shown).
std::string ChooseLocalFile(char type, std::string_view display, SaveMode save);

// Whether a file (or anything else) exists at the path.
bool PathExists(const std::string& path);
