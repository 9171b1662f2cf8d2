// One line of the configuration dialog's association list: the extension,
// the type's name and the application in three columns that stand under the
// column labels in a fixed-pitch font.
#pragma once

#include <string>

#include "gopher/association.h"

// "TXT      / Text File      / notepad.exe": the extension padded to 8
// ("[none]  " when empty), the first 14 characters of the type's name
// (nothing for a type in no row), the application whole up to 15 characters,
// else "..." and its last 11 ("[none specified]" when empty). At most 45
// characters.
std::string AssociationLine(const Association& association);
