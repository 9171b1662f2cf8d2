// The Configuration dialog (dialog 102): the default server, the start-up and
// link switches, the download directory and the application associations.
// Associations are edited on a working copy; "&Close Configuration" stores
// everything into the settings and saves tunnelix.ini at once, "C&ancel"
// throws it all away.
#pragma once

#include "dialogs/association_working_copy.h"
#include "platform/base/types.h"

inline constexpr int kConfigurationDialog = 102;
inline constexpr int kConfigDeleteButton = 1002;
inline constexpr int kConfigEditButton = 1003;
inline constexpr int kConfigAssociationList = 1005;
inline constexpr int kConfigNewButton = 1006;
inline constexpr int kConfigBrowseButton = 1008;
inline constexpr int kConfigDescriptionField = 1010;
inline constexpr int kConfigDirectoryField = 1011;
inline constexpr int kConfigPortField = 1012;
inline constexpr int kConfigAddressField = 1013;
inline constexpr int kConfigLinksBox = 1015;
inline constexpr int kConfigHelpButton = 1025;
inline constexpr int kConfigConnectBox = 1045;

// Help on the dialog itself, and on associations once the list was used.
inline constexpr win::DWORD kConfigurationHelpContext = 1000;
inline constexpr win::DWORD kAssociationsHelpContext = 104;

struct ConfigurationDialogState {
    AssociationWorkingCopy workingCopy;
    win::HFONT listFont = nullptr;
    win::DWORD helpContext = kConfigurationHelpContext;
};

inline ConfigurationDialogState Configuration;

// Modal, owned by owner (the main window); 1 however it ends.
int RunConfigurationDialog(win::HWND owner);
