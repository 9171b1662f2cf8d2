// Which installed font file answers a LOGFONT: the classic face names map
// to metric-compatible families, everything else goes through Fontconfig.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

typedef struct _FcConfig FcConfig;

namespace win::gdi {

struct FontFile {
    std::string path;  // empty: no font is installed at all
    int index = 0;
    bool bold = false;    // the file itself is bold
    bool italic = false;  // the file itself is italic or oblique
    bool fixedPitch = false;

    bool operator==(const FontFile&) const = default;
};

// The one Fontconfig configuration of the process, loaded on first use.
FcConfig* FontConfig();
// The classic face names, spelt as programs and settings files write them.
std::vector<std::string> ClassicFaceNames();

// The weight the request really asks for ("System" is always bold).
int EffectiveWeight(const LOGFONT& font);
FontFile MatchFont(const LOGFONT& font);
// An installed font that has a glyph for the character, for text the
// matched face cannot show; empty path when none has it.
FontFile MatchFallback(char32_t codePoint, bool fixedPitch);

}  // namespace win::gdi
