/*
 * Chooses the font file for a requested face or for a single character, with Fontconfig doing the
 * matching. MatchFont looks first in the matches of this run, then in the saved ones, and only
 * then resolves the face to a family and queries Fontconfig; that last path also writes the saved
 * matches back. Both maps live in the shared GdiState under a key of lower-case face, effective
 * weight, italic flag and pitch with family. MatchFallback goes straight to Fontconfig on each
 * call and touches neither map.
 */
#include "platform/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/gdi/font_match_cache.h"
#include "platform/gdi/gdi_state.h"

namespace win::gdi {
namespace {

enum class Generic { Sans, Serif, Mono };

struct FaceAlias {
    std::string_view name;
    Generic generic;
};

// The faces the program and the classic dialogs ask for, as they write them.
constexpr FaceAlias kAliases[] = {
    {"MS Sans Serif", Generic::Sans}, {"Helvetica", Generic::Sans},
    {"Helv", Generic::Sans},          {"Arial", Generic::Sans},
    {"System", Generic::Sans},        {"MS Shell Dlg", Generic::Sans},
    {"Times", Generic::Serif},        {"Times New Roman", Generic::Serif},
    {"Tms Rmn", Generic::Serif},      {"MS Serif", Generic::Serif},
    {"Courier", Generic::Mono},       {"Courier New", Generic::Mono},
    {"Fixedsys", Generic::Mono},      {"Terminal", Generic::Mono},
};

// Metric-compatible first, then whatever Fontconfig calls the generic face.
const char* const kSansFamilies[] = {"Liberation Sans", "DejaVu Sans", "sans-serif"};
const char* const kSerifFamilies[] = {"Liberation Serif", "DejaVu Serif", "serif"};
const char* const kMonoFamilies[] = {"Liberation Mono", "DejaVu Sans Mono", "monospace"};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects a face already in lower case and compares whole names. The output is left alone when
// nothing matches.
bool FindAlias(const std::string& face, Generic* generic) {
    for (const FaceAlias& a : kAliases) {
        if (Lower(a.name) == face) {
            *generic = a.generic;
            return true;
        }
    }
    return false;
}

// A request without a known face picks by family, then by pitch.
Generic GenericOf(const LOGFONT& font) {
    // The low two bits hold the pitch and the high four the family, so fixed pitch gives Mono even
    // with FF_ROMAN.
    BYTE family = font.lfPitchAndFamily & 0xF0;
    if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN)
        return Generic::Mono;
    if (family == FF_ROMAN)
        return Generic::Serif;
    return Generic::Sans;
}

// Lists fonts instead of matching, because FcFontMatch would offer a substitute for a family that
// is not there.
bool FamilyInstalled(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(FontConfig(), pattern, objects);
    bool found = set && set->nfont > 0;
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The last entry is returned untested: it is a generic name that Fontconfig maps to some font by
// its own rules, not a family to look for in the list.
const char* FirstInstalled(const char* const* families, std::size_t count) {
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (FamilyInstalled(families[i]))
            return families[i];
    }
    return families[count - 1];
}

std::string FamilyFor(Generic generic) {
    switch (generic) {
        case Generic::Serif:
            return FirstInstalled(kSerifFamilies, std::size(kSerifFamilies));
        case Generic::Mono:
            return FirstInstalled(kMonoFamilies, std::size(kMonoFamilies));
        case Generic::Sans:
            break;
    }
    return FirstInstalled(kSansFamilies, std::size(kSansFamilies));
}

std::string ResolveFamily(const LOGFONT& font) {
    std::string face =
        Lower(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
    Generic generic;
    // Aliases come before installed families, so "Arial" goes to the sans list even where a font
    // of that name is installed.
    if (FindAlias(face, &generic))
        return FamilyFor(generic);
    if (!face.empty() && FamilyInstalled(font.lfFaceName))
        return font.lfFaceName;
    return FamilyFor(GenericOf(font));
}

FontFile Query(const std::string& family, int weight, bool italic) {
    FontFile file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has its own weight scale, on which 400 becomes 80 and 700 becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied; they bring in the configured
    // aliases and fill the fields left open.
    FcConfigSubstitute(FontConfig(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(FontConfig(), pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        int index = 0, matchedWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN,
            spacing = FC_PROPORTIONAL;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // Copied, because the string belongs to match and goes with it.
            file.path = reinterpret_cast<const char*>(path);
        }
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
        file.index = index;
        // The flags describe the face that was found, which may differ from the request: a bold
        // request answered by a regular face leaves bold false.
        file.bold = matchedWeight >= FC_WEIGHT_DEMIBOLD;
        file.italic = slant != FC_SLANT_ROMAN;
        file.fixedPitch = spacing == FC_MONO || spacing == FC_CHARCELL;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

void AddAll(FcStrList* list, std::vector<std::string>* paths) {
    if (list == nullptr)
        return;
    while (FcChar8* path = FcStrListNext(list))
        paths->emplace_back(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
}

// What the configuration's matches depend on: the files it was read from and
// their directories (a file added there is read next time), every font
// directory, and the places a user's own configuration and fonts would
// appear.
std::vector<std::string> WatchedPaths(FcConfig* config) {
    std::vector<std::string> paths;
    AddAll(FcConfigGetConfigFiles(config), &paths);
    // Taken before the loop, which appends to the same vector and would otherwise go on to add the
    // parents of parents.
    const std::size_t configFiles = paths.size();
    for (std::size_t i = 0; i < configFiles; ++i)
        paths.push_back(std::filesystem::path(paths[i]).parent_path().string());
    AddAll(FcConfigGetFontDirs(config), &paths);
    const char* home = std::getenv("HOME");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (configHome != nullptr && configHome[0] == '/')
        paths.push_back(std::string(configHome) + "/fontconfig");
    if (dataHome != nullptr && dataHome[0] == '/')
        paths.push_back(std::string(dataHome) + "/fonts");
    if (home != nullptr && home[0] == '/') {
        for (const char* place : {"/.config/fontconfig", "/.local/share/fonts", "/.fonts",
                                  "/.fonts.conf", "/.fonts.conf.d"})
            paths.push_back(home + std::string(place));
    }
    return paths;
}

constexpr std::size_t kMostSavedMatches = 256;

// A request no earlier run has made: Fontconfig answers it, and the file of
// saved matches learns the answer.
FontFile MatchWithFontconfig(const FontMatchKey& key, const LOGFONT& font, GdiState& state) {
    FontFile file = Query(ResolveFamily(font), std::get<1>(key), std::get<2>(key));
    // MatchFont has filled savedMatches by now, if only with an empty map; dereferencing it here
    // relies on that.
    std::map<FontMatchKey, FontFile>* saved = &*state.savedMatches;
    // Faces sampled once (a font dialog's list) must not make every start
    // read a long file: past a limit it starts again from this run's fonts.
    if (saved->size() >= kMostSavedMatches)
        *saved = state.matchedFonts;
    (*saved)[key] = file;
    // An empty path means there is no file to keep matches in, and the answer then lasts for this
    // run only. Otherwise the whole map is written again for each new request.
    const std::string cache = FontMatchCachePath();
    if (!cache.empty())
        WriteFontMatchCache(cache, WatchedPaths(FontConfig()), *saved);
    return file;
}

}  // namespace

// Loaded on the first call and kept for the rest of the run, so every query here works on one
// configuration and callers must not destroy it.
FcConfig* FontConfig() {
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

std::vector<std::string> ClassicFaceNames() {
    std::vector<std::string> names;
    for (const FaceAlias& a : kAliases)
        names.emplace_back(a.name);
    return names;
}

int EffectiveWeight(const LOGFONT& font) {
    // An unset weight counts as 400 and others are held to 1 to 1000. "System" is then raised to
    // at least 700, while a request for 900 keeps its weight.
    int weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp(font.lfWeight, 1, 1000);
    if (Lower(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE))) ==
        "system") {
        weight = std::max(weight, FW_BOLD);
    }
    return weight;
}

FontFile MatchFont(const LOGFONT& font) {
    GdiState& state = GdiSubsystem();
    // The height is no part of the key, since only scalable faces are asked for and one file
    // serves all sizes. Using the effective weight lets requests for 0 and 400 share an entry.
    FontMatchKey key{
        Lower(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE))),
        EffectiveWeight(font), font.lfItalic != 0, font.lfPitchAndFamily};
    auto it = state.matchedFonts.find(key);
    if (it != state.matchedFonts.end())
        return it->second;
    // Read once per run. When nothing can be read an empty map takes its place, which stops
    // further attempts.
    if (!state.savedMatches) {
        const std::string cache = FontMatchCachePath();
        state.savedMatches = cache.empty() ? std::nullopt : ReadFontMatchCache(cache);
        if (!state.savedMatches)
            state.savedMatches.emplace();
    }
    auto saved = state.savedMatches->find(key);
    const FontFile file =
        saved != state.savedMatches->end() ? saved->second : MatchWithFontconfig(key, font, state);
    // Saved answers are recorded here too, so matchedFonts holds each request of this run and can
    // replace the saved map when that grows too long.
    state.matchedFonts.emplace(key, file);
    return file;
}

FontFile MatchFallback(char32_t codePoint, bool fixedPitch) {
    FontFile file;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(fixedPitch ? "monospace" : "sans-serif"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(FontConfig(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(FontConfig(), pattern, &result);
    FcCharSet* has = nullptr;
    FcChar8* path = nullptr;
    // FcFontMatch returns the nearest font even if it lacks the character, so its coverage is
    // checked. The path stays empty when that font does not have it.
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, codePoint) &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
    }
    if (match)
        FcPatternDestroy(match);
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace win::gdi

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig 2.14 loses a block while it parses its XML configuration; the
// leak checker of the test build would otherwise fail every program that
// draws text. It lives here so that any program matching a font links it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    // Keeps the leak checker from printing a list of the suppressions it used.
    return "print_suppressions=0";
}
#endif
