// The one save routine: its mode says which of the two files it writes.
// Each file reaches the disk once, at the end of its part.
#include "platform/kernel/profile_batch.h"
#include "shell/bookmarks.h"
#include "shell/profile_access.h"
#include "shell/save_failure.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace {

constexpr const char* kDefaults = "Defaults";
constexpr const char* kExtensions = "Extensions";

void WriteDefaultsInt(const char* key, int value) {
    WriteProfileInt(kSettingsFile, kDefaults, key, value);
}

void WriteDefaultsText(const char* key, std::string_view value) {
    WriteProfileText(kSettingsFile, kDefaults, key, value);
}

// A minimised window keeps the placement it was started with, so the next
// start does not open it at its icon's size.
void WritePlacement(const win::RECT& mainWindowRect) {
    win::RECT placement = mainWindowRect;
    if (Settings.State == 0) {
        placement = {Settings.InitialX, Settings.InitialY,
                     Settings.InitialX + Settings.InitialWidth,
                     Settings.InitialY + Settings.InitialHeight};
    }
    WriteDefaultsInt("InitialX", placement.left);
    WriteDefaultsInt("InitialY", placement.top);
    WriteDefaultsInt("InitialWidth", placement.right - placement.left);
    WriteDefaultsInt("InitialHeight", placement.bottom - placement.top);
}

void WriteDefaults(const win::RECT& mainWindowRect) {
    WritePlacement(mainWindowRect);
    WriteDefaultsInt("State", Settings.State);
    WriteDefaultsText("ServerDescription", Settings.ServerDescription);
    WriteDefaultsText("ServerAddress", Settings.ServerAddress);
    WriteDefaultsInt("ServerPort", Settings.ServerPort);
    WriteProfileSwitch(kSettingsFile, kDefaults, "Connect", Settings.Connect);
    WriteProfileSwitch(kSettingsFile, kDefaults, "DisplayLinks", Settings.DisplayLinks);
    WriteDefaultsText("Directory", Settings.Directory);
    WriteDefaultsText("Font", Settings.Font);
    WriteDefaultsInt("FontHeight", Settings.FontHeight);
    WriteDefaultsInt("FontWeight", Settings.FontWeight);
}

// Keys numbered beyond Total stay in the file; Total bounds the next read.
void WriteExtensions() {
    WriteProfileInt(kSettingsFile, kExtensions, "Total", Settings.AssociationCount);
    int number = 0;
    for (Association* node = Settings.Associations ? Settings.Associations->next : nullptr; node;
         node = node->next, ++number) {
        auto key = [number](const char* word) { return NumberedKey(word, number); };
        WriteProfileText(kSettingsFile, kExtensions, key("Extension").c_str(), node->extension);
        WriteProfileText(kSettingsFile, kExtensions, key("Type").c_str(),
                         std::string_view(&node->type, node->type ? 1 : 0));
        WriteProfileText(kSettingsFile, kExtensions, key("Application").c_str(), node->application);
        WriteProfileSwitch(kSettingsFile, kExtensions, key("Execute").c_str(), node->execute);
    }
}

}  // namespace

bool SaveSettings(int mode, const win::RECT& mainWindowRect) {
    const win::ProfileBatch batch;
    bool saved = true;
    if (mode == kSaveEverything || mode == kSaveSettingsOnly) {
        WriteDefaults(mainWindowRect);
        WriteExtensions();
        saved = NoteSaveResult(kSettingsFile, FlushProfileFile(kSettingsFile),
                               Shell.SettingsSaveFailureShown);
    }
    if (mode == kSaveEverything || mode == kSaveBookmarksOnly)
        saved = SaveBookmarks() && saved;
    return saved;
}
