// AnsiLower and AnsiUpper change letter case in place. Like every text of
// the layer, the bytes are read as UTF-8 when they form valid UTF-8 (ASCII
// and the Latin-1 letters change) and as Windows-1252 otherwise, so a
// conversion never breaks a multi-byte character.
#pragma once

#include "platform/base/types.h"

namespace win {

LPSTR AnsiLower(LPSTR text);
LPSTR AnsiUpper(LPSTR text);
UINT AnsiLowerBuff(LPSTR text, UINT length);
UINT AnsiUpperBuff(LPSTR text, UINT length);

}  // namespace win
