// The shell's side of the views' context: its own state and settings, and
// the engine's page and dialog exchange.
#include "views/view_context.h"

#include "engine/engine_state.h"
#include "shell/help_request.h"
#include "shell/main_window.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

namespace views {

win::HWND MainWindowHandle() {
    return Shell.MainWindow;
}

win::HWND StatusBarHandle() {
    return Shell.StatusBarWindow;
}

win::HWND DescriptorBoxHandle() {
    return Shell.DescriptorBox;
}

// Null marks the box as closed; RunGuarded then has nothing to repaint when a fetch starts.
void SetDescriptorBoxHandle(win::HWND box) {
    Shell.DescriptorBox = box;
}

int StatusBarHeight() {
    return Shell.StatusBarHeight;
}

int FrameInset() {
    return Shell.FrameInset;
}

// Tells of the flag alone. A fetch that runs without Busy shows only in TransactionRunning.
bool Busy() {
    return Shell.Busy != 0;
}

bool PageShown() {
    return Shell.PageShown != 0;
}

bool BackAvailable() {
    return Shell.BackAvailable != 0;
}

// The handle stays the shell's. ChooseViewFontCommand deletes it and makes another, so views
// should ask again instead of keeping it.
win::HFONT ViewFont() {
    return Settings.ViewFont;
}

win::HFONT StatusBarFont() {
    return Settings.StatusBarFont;
}

bool DisplayLinks() {
    return Settings.DisplayLinks != 0;
}

const char* ProgramCaption() {
    return kMainWindowCaption;
}

void ShowHelpTopic(win::DWORD context) {
    ShowHelp(context);
}

// RunGuarded replaces this pointer when a fetch returns, so a value read before a fetch may be out
// of date after it.
DirectoryPage* CurrentPage() {
    return Engine.CurrentPage;
}

GopherItem* CurrentItems() {
    return Engine.CurrentItems;
}

AttributeLists& Attributes() {
    return Engine.Attributes;
}

FixedString<256>& DialogText() {
    return Engine.DialogText;
}

}  // namespace views
