// The Configuration dialog (dialog 102): the default server, the start-up and
// link switches, the download directory and the application associations.
// Associations are edited on a working copy; "&Close Configuration" stores
// everything into the settings and saves tunnelix.ini at once, "C&ancel"
// throws it all away.
#pragma once

#include "dialogs/association_working_copy.h"
#include "platform/base/types.h"
#include "resources/resource_ids.h"

struct ConfigurationDialogState {
    AssociationWorkingCopy workingCopy;
    win::HFONT listFont = nullptr;
    win::DWORD helpContext = kConfigurationHelpContext;
};

inline ConfigurationDialogState Configuration;

// Modal, owned by owner (the main window); 1 however it ends.
int RunConfigurationDialog(win::HWND owner);
