// Runs a file dialog on the test's (UI) thread while an automation script
// works it from its own thread, over a scratch directory tree that stands in
// for the user's home.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/commdlg/commdlg.h"
#include "platform/presenter/headless_host.h"
#include "tests/platform/automation/script_steps.h"

namespace win::commdlg::testing {

struct HelpRequest {
    HWND dialog = nullptr;
    LPARAM record = 0;
};

class FileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // GetSaveFileName or GetOpenFileName on ofn while script runs.
    BOOL RunSave(OPENFILENAME& ofn, automation::Driver::ScriptBody script);
    BOOL RunOpen(OPENFILENAME& ofn, automation::Driver::ScriptBody script);

    // A record over buffer_ with the owner window, starting in root_.
    OPENFILENAME Record(const char* initialName, LPCSTR filters = nullptr, DWORD flags = 0);
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
    void MakeFile(const std::string& relative) const;
    void MakeDirectory(const std::string& relative) const;

    presenter::HeadlessHost host_;
    HWND owner_ = nullptr;
    std::string root_;
    char buffer_[260] = {};
};

extern std::vector<HelpRequest> helpRequests;

// ---- Script thread ----------------------------------------------------------
HWND WaitForFileDialog(automation::Driver& d);
// The topmost visible window that is not the file dialog (a message box).
HWND WaitForMessageBox(automation::Driver& d, HWND fileDialog);
using automation::testing::ClickItem;
using automation::testing::Item;
using automation::testing::Key;
using automation::testing::ScreenRect;
using automation::testing::Text;
std::vector<std::string> Entries(automation::Driver& d, HWND dialog, int id);
// Replaces the name field's text and presses Enter.
void EnterName(automation::Driver& d, HWND dialog, const std::string& text);
// A double click on entry index of list box id.
bool DoubleClickEntry(automation::Driver& d, HWND dialog, int id, int index);
bool IsVisible(automation::Driver& d, HWND window);
int FocusId(automation::Driver& d);

}  // namespace win::commdlg::testing
