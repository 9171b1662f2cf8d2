// Runs the message loop on the test's (UI) thread while an automation script
// asks for help and acts on the help window from its own thread.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/automation/driver.h"
#include "platform/presenter/headless_host.h"
#include "tests/platform/automation/script_steps.h"

namespace win::help::testing {

class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the loop until script returns.
    void Run(automation::Driver::ScriptBody script);

    presenter::HeadlessHost host_;
    HWND owner_ = nullptr;
    HWND otherOwner_ = nullptr;
    std::string configDir_;  // the Windows directory lives in it
};

// ---- Script thread ----------------------------------------------------------
BOOL Help(automation::Driver& d, HWND owner, const char* file, UINT command, DWORD data);
HWND HelpWindow(automation::Driver& d);
HWND Pane(automation::Driver& d, HWND help);
using automation::testing::Key;
using automation::testing::ScreenRect;
using automation::testing::Text;
// The pane's text: the topic's title, then one line per paragraph.
std::string PaneText(automation::Driver& d, HWND help);
bool ClickButton(automation::Driver& d, HWND help, int id);
int Scroll(automation::Driver& d, HWND help);
int ScrollMax(automation::Driver& d, HWND help);
bool PaneHasScrollBar(automation::Driver& d, HWND help);
// The first point of the pane, top down, drawn in the link colour.
std::optional<POINT> FirstLinkPixel(automation::Driver& d, HWND help);
HWND TopWindow(automation::Driver& d);

}  // namespace win::help::testing
