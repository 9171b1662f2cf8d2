#include "platform/gdi/font_families.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>

#include "platform/gdi/font_match.h"

namespace win::gdi {

namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Only scalable faces: the renderer draws every size from outlines.
std::vector<std::string> InstalledFamilies() {
    std::vector<std::string> names;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(FontConfig(), pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            // A font lists its family in several languages; the first is its own name.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                names.emplace_back(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return names;
}

}  // namespace

std::vector<std::string> FontFamilyNames() {
    std::vector<std::string> names = ClassicFaceNames();
    const std::vector<std::string> installed = InstalledFamilies();
    names.insert(names.end(), installed.begin(), installed.end());
    // Stable, so a classic spelling wins over an installed family of the same name.
    std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
    names.erase(std::unique(names.begin(), names.end(), SameIgnoringCase), names.end());
    return names;
}

}  // namespace win::gdi
