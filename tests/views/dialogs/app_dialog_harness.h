// Runs one of the program's dialogs on the test's (UI) thread, owned by a
// stand-in main window, while an automation script acts on it from its own
// thread. The program's resources are registered, the configuration
// directory is a fresh temporary one, and the shared state is reset.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/base/types.h"
#include "platform/presenter/headless_host.h"

namespace appdialogs::testing {

// What a modal call returns when the script had to end its dialog.
inline constexpr int kRescued = -99;

class AppDialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs modal (ShowAboutDialog(main_)...) while script acts.
    int Run(const std::function<int()>& modal, win::automation::Driver::ScriptBody script);
    // Moves and sizes the main window (screen coordinates).
    void placeMainWindow(int x, int y, int width, int height);

    win::presenter::HeadlessHost host_;
    win::HWND main_ = nullptr;
    std::string configDir_;
};

// ---- Script thread ----------------------------------------------------------
win::HWND WaitForDialog(win::automation::Driver& d, int templateId);
bool DialogOpen(win::automation::Driver& d, int templateId);
win::HWND Item(win::automation::Driver& d, win::HWND dialog, int id);
win::RECT ScreenRect(win::automation::Driver& d, win::HWND window);
// Screen point of a client point of the dialog.
win::POINT ScreenPoint(win::automation::Driver& d, win::HWND dialog, int x, int y);
bool ClickItem(win::automation::Driver& d, win::HWND dialog, int id);
bool Key(win::automation::Driver& d, const char* chord);
std::string Text(win::automation::Driver& d, win::HWND window);
void SetText(win::automation::Driver& d, win::HWND window, const std::string& text);
win::HWND Focus(win::automation::Driver& d);
// The caption of the help window, or "" when none is open.
std::string HelpCaption(win::automation::Driver& d);
// Closes the help window so the next check starts without one.
void CloseHelp(win::automation::Driver& d);
// The pixels (COLORREF) of a width x height block at a client point of
// window, as the window's own surface holds them, covered or not.
std::vector<std::uint32_t> ClientBlock(win::automation::Driver& d, win::HWND window, int x, int y,
                                       int width, int height);
// Icon id drawn over colour, as the screen would show it.
std::vector<std::uint32_t> IconBlock(win::automation::Driver& d, int id, win::COLORREF colour,
                                     int width, int height);
// When TUNNELIX_DIALOG_SCREENSHOTS names a directory, writes the screen
// there as name.
void MaybeScreenshot(win::automation::Driver& d, const char* name);

}  // namespace appdialogs::testing
