// Reading tunnelix.ini at start-up; every key has a default, so reading never fails.
#include <algorithm>
#include <string>

#include "gopher/ports.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_batch.h"
#include "shell/bookmarks.h"
#include "shell/builtin_associations.h"
#include "shell/profile_access.h"
#include "shell/settings.h"

namespace {

// The save routine has its own copies of these section names. The two must agree, or saved values
// are not read back.
constexpr const char* kDefaults = "Defaults";
constexpr const char* kExtensions = "Extensions";

std::string ReadDefaultsText(const char* key, const char* fallback, int width) {
    return ReadProfileText(kSettingsFile, kDefaults, key, fallback, width);
}

int ReadDefaultsInt(const char* key, int fallback) {
    return ReadProfileInt(kSettingsFile, kDefaults, key, fallback);
}

// Window coordinates the original kept in 16 bits; the window code adds
// and subtracts them, so a hand-edited extreme cannot overflow.
constexpr int kCoordinateLimit = 32767;

// Negative positions are kept, since a window may lie left of or above the primary screen; -40000
// becomes -32767.
int ReadCoordinate(const char* key, int fallback) {
    return std::clamp(ReadDefaultsInt(key, fallback), -kCoordinateLimit, kCoordinateLimit);
}

// A negative size becomes 0. The limits apply to the fallback as well as to a value from the file.
int ReadExtent(const char* key, int fallback) {
    return std::clamp(ReadDefaultsInt(key, fallback), 0, kCoordinateLimit);
}

// The Current fields start as copies of the Server fields. Only the Server fields are written back
// by SaveSettings, so a change to the Current ones alone lasts for this run. The read widths match
// the capacities of the FixedString members.
void ReadServers() {
    Settings.ServerDescription =
        ReadDefaultsText("ServerDescription", kDefaultServerDescription, 128);
    Settings.CurrentDescription = Settings.ServerDescription;
    Settings.ServerAddress = ReadDefaultsText("ServerAddress", kDefaultServerAddress, 80);
    Settings.CurrentAddress = Settings.ServerAddress;
    Settings.CurrentType = '1';
    Settings.CurrentSelector.clear();
    Settings.ServerPort = ReadDefaultsInt("ServerPort", kGopherPort);
    Settings.CurrentPort = Settings.ServerPort;
}

void ReadSwitches() {
    Settings.Connect = ReadProfileSwitch(kSettingsFile, kDefaults, "Connect");
    Settings.DisplayLinks = ReadProfileSwitch(kSettingsFile, kDefaults, "DisplayLinks");
}

// Downloads go to the desktop's download directory unless the user chose another.
void ReadDirectory() {
    char downloads[128];
    win::GetDownloadDirectory(downloads, sizeof downloads);  // empty when the path does not fit
    Settings.Directory = ReadDefaultsText("Directory", downloads, 128);
}

Association* ReadAssociation(int number) {
    auto text = [number](const char* word, const char* fallback, int width) {
        return ReadProfileText(kSettingsFile, kExtensions, NumberedKey(word, number).c_str(),
                               fallback, width);
    };
    auto* node = new Association;
    node->extension = text("Extension", " ", 10);
    // Indexing is valid even for an empty string, where it yields NUL. The save routine writes a
    // NUL type back as an empty value.
    node->type = text("Type", " ", 10)[0];
    node->application = text("Application", " ", 256);
    // The replacement happens in memory, and the file receives it at the next save of the
    // settings.
    if (node->application.view() == kFormerTerminalCommand)
        node->application = kBuiltInTerminalCommand;
    node->execute = text("Execute", "", 10) == "TRUE" ? 1 : 0;
    return node;
}

// Rebuilds the list behind a fresh head node, after releasing the old one. The head is not
// counted: AssociationCount is the number of nodes after it, and the save routine likewise starts
// at head->next.
void ReadAssociations() {
    ReleaseAssociationList(Settings.Associations);
    Settings.AssociationCount = ReadProfileCount(kSettingsFile, kExtensions, "Total");
    Settings.Associations = NewAssociationHead();
    Association* last = Settings.Associations;
    // A missing, zero or negative Total all arrive here as 0 and select the built-in list.
    if (Settings.AssociationCount == 0) {
        AppendBuiltInAssociations(last);
        Settings.AssociationCount = kBuiltInAssociationCount;
        return;
    }
    // Numbering starts at 0, so a Total of 2 reads Extension0 and Extension1. A number with no
    // keys still gets a node filled with the fallbacks, which keeps the list as long as the count.
    for (int number = 0; number < Settings.AssociationCount; ++number) {
        last->next = ReadAssociation(number);
        last = last->next;
    }
}

}  // namespace

void ReadPlacementSettings(const win::RECT& desktop) {
    const win::ProfileBatch batch;
    Settings.InitialX = ReadCoordinate("InitialX", 100);
    Settings.InitialY = ReadCoordinate("InitialY", 100);
    // On a desktop 1920 wide the default width is 960.
    Settings.InitialWidth = ReadExtent("InitialWidth", (desktop.right - desktop.left) / 2);
    Settings.InitialHeight = ReadExtent("InitialHeight", (desktop.bottom - desktop.top) / 2);
    Settings.State = ReadDefaultsInt("State", 2);
}

void ReadRemainingSettings() {
    const win::ProfileBatch batch;
    ReadServers();
    ReadSwitches();
    ReadDirectory();
    ReadAssociations();
    LoadBookmarks();
}
