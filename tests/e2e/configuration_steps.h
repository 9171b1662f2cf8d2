// What the whole-program tests of the Configuration and Application
// Association dialogs do and read, from the script's thread.
#pragma once

#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/base/types.h"

namespace e2e {

using win::automation::Driver;

// One association as the settings hold it.
struct AssociationRow {
    std::string extension;
    char type;
    std::string application;
    int execute;
    bool operator==(const AssociationRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const AssociationRow& row);

// The settings' association list and its count, read on the UI thread.
std::vector<AssociationRow> SettingsAssociations(Driver& d);
int SettingsAssociationCount(Driver& d);

// Alt+C, then the dialog; null when it did not open.
win::HWND OpenConfiguration(Driver& d);
// Options > Configuration... clicked in its pop-up.
win::HWND OpenConfigurationFromMenu(Driver& d);

std::vector<std::string> AssociationLines(Driver& d, win::HWND configuration);
int SelectedLine(Driver& d, win::HWND configuration);
// Clicks line index of the association list.
void ClickLine(Driver& d, win::HWND configuration, int index);

// Clicks New or Edit (line index first) and waits for the Application
// Association dialog.
win::HWND OpenNewAssociation(Driver& d, win::HWND configuration);
win::HWND OpenEditAssociation(Driver& d, win::HWND configuration, int index);

// Clicks a button that ends the dialog of that template and waits until it is gone.
void EndWith(Driver& d, win::HWND dialog, int button, int templateId);

// Types into a field after selecting all it holds.
void TypeInto(Driver& d, win::HWND dialog, int id, const std::string& text);

bool Checked(Driver& d, win::HWND dialog, int id);
bool Enabled(Driver& d, win::HWND dialog, int id);

// The caption of the help window that a click on the Help button or help
// icon id opened ("" when none did); the window is closed after.
std::string HelpOpenedBy(Driver& d, win::HWND dialog, int id);

}  // namespace e2e
