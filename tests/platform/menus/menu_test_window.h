// A top-level window with a menu bar made from a MENU script, that records
// the menu messages it gets, and a program loop driven by an automation
// script on the headless host.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/base/types.h"

namespace win::testing {

struct Recorded {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class MenuTestWindow {
  public:
    explicit MenuTestWindow(const char* menuScript, RECT placement = {100, 100, 500, 400});
    ~MenuTestWindow();

    HWND hwnd() const { return hwnd_; }
    HMENU bar() const { return bar_; }
    HMENU popup(int position) const;

    // WM_INITMENU, WM_INITMENUPOPUP and WM_COMMAND in arrival order. Read
    // from the script thread only inside Driver::run or query.
    std::vector<Recorded> log;
    // Called for every message before it is logged, e.g. to gray entries
    // in WM_INITMENUPOPUP as a program does.
    std::function<void(UINT, WPARAM, LPARAM)> onMessage;

    std::vector<UINT> commands() const;

  private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    HMENU bar_ = nullptr;
};

// Runs the program's message loop, with the accelerators when given, while
// the script acts through the driver; ends when the script returns.
void RunProgram(HWND window, HACCEL accelerators,
                const std::function<void(automation::Driver&)>& script);

// The screen's pixels inside a rectangle, for before/after comparisons.
std::vector<std::uint32_t> ScreenPixels(const RECT& r);
// How many pixels inside r have the colour.
int CountColour(const RECT& r, COLORREF colour);

}  // namespace win::testing
