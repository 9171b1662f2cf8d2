// The two fonts the settings describe: a fixed one for the status bar and
// the view font, whose face, height and weight come from tunnelix.ini.
#include <algorithm>
#include <cstring>
#include <string>

#include "shell/profile_access.h"
#include "shell/settings.h"

namespace {

// Far beyond any screen font, yet small enough for the realiser's sums.
constexpr int kFontHeightLimit = 1000;
constexpr int kHeaviestWeight = 1000;

void SetFace(win::LOGFONT& font, const char* face) {
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
}

}  // namespace

void CreateSettingsFonts() {
    win::LOGFONT& font = Settings.FontDescription;
    font = win::LOGFONT{};
    SetFace(font, "Times");
    font.lfHeight = -14;
    font.lfWeight = 700;
    Settings.StatusBarFont = win::CreateFontIndirect(&font);

    Settings.Font = ReadProfileText(kSettingsFile, "Defaults", "Font", "System", 20);
    Settings.FontHeight = std::clamp(ReadProfileInt(kSettingsFile, "Defaults", "FontHeight", -17),
                                     -kFontHeightLimit, kFontHeightLimit);
    Settings.FontWeight = std::clamp(ReadProfileInt(kSettingsFile, "Defaults", "FontWeight", 400),
                                     0, kHeaviestWeight);
    font.lfHeight = Settings.FontHeight;
    font.lfWeight = Settings.FontWeight;
    SetFace(font, Settings.Font.c_str());
    Settings.ViewFont = win::CreateFontIndirect(&font);
}
