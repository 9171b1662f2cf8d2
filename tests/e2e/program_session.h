// The whole program in the test's process: WinMain runs on the test's
// (UI) thread with the headless host while a script acts on the automation
// driver's thread, against loopback servers the test starts.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/base/surface.h"
#include "platform/base/types.h"
#include "platform/presenter/headless_host.h"
#include "tests/platform/kernel/scratch_directory.h"
#include "tests/support/list_row_point.h"

namespace e2e {

using win::automation::Driver;

class ProgramTest : public testing::Test {
  protected:
    void SetUp() override;

    // WinMain with this command line while script runs; WinMain's result.
    // Each run has a driver of its own, so a test may start the program again.
    int runProgram(const std::string& commandLine, Driver::ScriptBody script);

    void writeSettings(const std::string& text) const;
    std::string settingsOnDisk() const;
    // The screen as the screenshot action writes it, read back from
    // <scratch>/<name>.png.
    win::Surface screenshot(Driver& d, const std::string& name);

    ScratchDirectory scratch_;
    win::presenter::HeadlessHost host_;
    std::optional<Driver> driver_;
};

// ---- Script thread ------------------------------------------------------

// How long a step waits for the program on loopback servers.
inline constexpr int kProgramWaitMs = 10'000;

// Presses chord ("Alt+L", "Ctrl+Enter") as a user does; a chord the driver
// cannot read or deliver fails the test.
void Press(Driver& d, const char* chord);

// Opens the menu bar's pop-up at popupPosition (a MenuPosition) with its Alt
// chord, as a user does.
void OpenMenuPopup(Driver& d, const char* altChord, int popupPosition);
// Clicks the entry at entryPosition of the open pop-up at popupPosition (a
// click, so no mnemonic key is typed on).
void ClickOpenMenuEntry(Driver& d, int popupPosition, int entryPosition);
// The two above, one after the other.
void ClickMenuEntry(Driver& d, const char* altChord, int popupPosition, int entryPosition);

// False when the main window's caption is not caption within timeoutMs.
bool WaitForCaption(Driver& d, const std::string& caption, int timeoutMs = kProgramWaitMs);

// False when the status bar does not show the string-table text status
// within timeoutMs.
bool WaitForStatus(Driver& d, win::WORD status, int timeoutMs = kProgramWaitMs);

// ---- UI thread (inside Driver::query or run) ---------------------------

win::HINSTANCE ProgramInstance();
std::string MainCaption();
// Screen point on the Gopher+ marker of visible row `row`, left of its icon.
win::POINT MarkerPoint(int row);
// Screen point inside the status bar's back button.
win::POINT BackButtonPoint();
std::string SelectedDisplay();
// What the status bar shows, read as a script's expect-status reads it.
std::string StatusLine();
// The string-table id of the status text on show.
win::WORD ShownStatusId();

struct RecentEntry {
    std::string text;
    bool checked;
    bool operator==(const RecentEntry&) const = default;
};
// The page entries of the Recent pop-up, after "Previous Site" and the separator.
std::vector<RecentEntry> RecentPageEntries();
bool RecentPopupGrayed();

// One menu line of type, display, selector, at 127.0.0.1 and port.
std::string MenuLine(char type, const std::string& display, const std::string& selector, int port);

// A whole menu of count entries of type, "<display> 0" at selector "/0" on.
std::string NumberedMenu(char type, const std::string& display, int count, int port);

// A loopback port that refuses connections.
int ClosedPort();

// ---- Script thread ----------------------------------------------------------

// The visible dialog made from template templateId, once there is one; null
// when none came within timeoutMs.
win::HWND WaitForDialog(Driver& d, int templateId, int timeoutMs);
// The text of control id of dialog.
std::string ControlText(Driver& d, win::HWND dialog, int id);
// Clicks the centre of control id of dialog.
void ClickControl(Driver& d, win::HWND dialog, int id);

}  // namespace e2e
