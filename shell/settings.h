// The settings of tunnelix.ini as the rest of the program sees them: one
// process-wide AppSettings record with the association list, and the load
// steps and the save routine that move them to and from the file.
#pragma once

#include "gopher/association.h"
#include "gopher/fixed_string.h"
#include "platform/base/types.h"
#include "platform/commdlg/choose_font.h"
#include "platform/gdi/gdi.h"

inline constexpr const char* kSettingsFile = "tunnelix.ini";

// The server a fresh installation starts from: the best-known public Gopher server.
inline constexpr const char* kDefaultServerDescription = "Floodgap Systems gopher root";
inline constexpr const char* kDefaultServerAddress = "gopher.floodgap.com";

struct AppSettings {
    // The view font's description; the font dialog may set more than the
    // saved face, height and weight.
    win::LOGFONT FontDescription{};
    win::CHOOSEFONT FontDialog{};  // the font dialog's record (command 313)
    win::HFONT StatusBarFont = nullptr;
    win::HFONT ViewFont = nullptr;

    int InitialX = 0;
    int InitialY = 0;
    int InitialWidth = 0;
    int InitialHeight = 0;
    FixedString<128> ServerDescription;
    FixedString<128> CurrentDescription;
    FixedString<80> ServerAddress;
    FixedString<80> CurrentAddress;
    FixedString<512> CurrentSelector;
    int ServerPort = 0;
    int CurrentPort = 0;
    char CurrentType = '1';
    int Connect = 0;
    int DisplayLinks = 0;
    FixedString<128> Directory;  // default download directory
    FixedString<32> Font;
    int FontHeight = 0;
    int FontWeight = 0;
    int AssociationCount = 0;
    Association* Associations = nullptr;  // head node, type '3'
    int State = 2;                        // 0 minimised, 1 maximised, 2 normal
};

inline AppSettings Settings;

// Load, in the order start-up interleaves it with creating the windows.
// Step 1: placement and State; the default size is half the desktop's.
void ReadPlacementSettings(const win::RECT& desktop);
// Steps 2 and 3: the status bar font and the view font.
void CreateSettingsFonts();
// Steps 4 to 7: servers, switches, download directory, associations; then the bookmarks.
void ReadRemainingSettings();

// The modes of SaveSettings.
inline constexpr int kSaveEverything = 0;
inline constexpr int kSaveSettingsOnly = 1;
inline constexpr int kSaveBookmarksOnly = 2;

// Mode 0: settings, associations and bookmarks; 1: settings and associations;
// 2: bookmarks; anything else: nothing. mainWindowRect is the main window's
// screen rectangle, written as the placement unless the window is minimised.
// A file that cannot be written is named to the user (save_failure.h); the
// result is false when any file of the mode was not written, and what was not
// written stays in memory for the next save.
bool SaveSettings(int mode, const win::RECT& mainWindowRect);
