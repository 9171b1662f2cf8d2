/*
 * Gives the help tests two owner windows and a private configuration directory, with helpers
 * through which a script drives the help window. Run starts the script on the driver's thread and
 * pumps messages on the test's thread until the script has ended. The helpers look at windows
 * inside d.query and turn an empty answer into a fallback such as null, false or -1, so that a
 * failed query shows up in the caller's expectations.
 */
#include "tests/platform/help/help_harness.h"

#include <cstdlib>
#include <filesystem>

#include "platform/automation/window_query.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help.h"
#include "platform/help/help_fonts.h"
#include "platform/help/help_view.h"
#include "platform/help/help_window.h"
#include "platform/user/user.h"
#include "tests/platform/automation/modal_beside_script.h"

void RegisterHelpTestResources();

namespace win::help::testing {
namespace {

// The two owners start at x = 10 and x = 330 and are 300 wide, so they do not overlap.
HWND MakeOwner(const char* caption, int x) {
    return automation::testing::MakeOwnerWindow("HelpTestOwner", DefWindowProc, caption, x, 10, 300,
                                                200);
}

// A COLORREF has red in its low byte, while screen pixels have blue there, so the outer bytes
// change places: 0xFF8000 becomes 0x0080FF.
std::uint32_t ScreenPixelOf(COLORREF colour) {
    return (static_cast<std::uint32_t>(colour & 0xFF) << 16) | (colour & 0xFF00) |
           ((colour >> 16) & 0xFF);
}

}  // namespace

void HelpTest::SetUp() {
    RegisterHelpTestResources();
    // mkdtemp writes the final name over the X characters, so it needs a writable string, and
    // configDir_ can be set only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "help-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    configDir_ = pattern;
    // Must be set before a script asks for help, since help files are also looked up below this
    // directory.
    setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
    owner_ = MakeOwner("Owner", 10);
    ASSERT_NE(owner_, nullptr);
    otherOwner_ = MakeOwner("Other owner", 330);
    ASSERT_NE(otherOwner_, nullptr);
}

void HelpTest::TearDown() {
    // Each pass destroys the window it found, so the search moves on to the next and ends with
    // null.
    while (HWND help = FindWindow(kHelpWindowClassName, nullptr))
        DestroyWindow(help);
    DestroyWindow(owner_);
    DestroyWindow(otherOwner_);
    std::filesystem::remove_all(configDir_);
}

void HelpTest::Run(automation::Driver::ScriptBody script) {
    automation::Driver driver(host_);
    driver.start([script](automation::Driver& d) {
        script(d);
        // The quit message goes to the queue of the thread that posts it, so it is posted from the
        // UI thread. A failed ASSERT in a script returns from the script alone and still arrives
        // here, so the loop below ends.
        d.run([] { PostQuitMessage(0); });
    });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    driver.finish();
}

BOOL Help(automation::Driver& d, HWND owner, const char* file, UINT command, DWORD data) {
    // The fallback -1 equals neither TRUE nor FALSE, so a failed query cannot pass for either
    // result.
    return d.query([&] { return WinHelp(owner, file, command, data); }).value_or(-1);
}

HWND HelpWindow(automation::Driver& d) {
    return d.query([] { return automation::FindVisibleWindowByClass(kHelpWindowClassName); })
        .value_or(nullptr);
}

HWND Pane(automation::Driver& d, HWND help) {
    return d.query([&] { return automation::FindControl(help, kTextPaneId); }).value_or(nullptr);
}

std::string PaneText(automation::Driver& d, HWND help) {
    return Text(d, Pane(d, help));
}

bool ClickButton(automation::Driver& d, HWND help, int id) {
    HWND button = d.query([&] { return automation::FindControl(help, id); }).value_or(nullptr);
    if (button == nullptr)
        return false;
    return automation::testing::ClickCentre(d, button);
}

int Scroll(automation::Driver& d, HWND help) {
    // Pane makes a query of its own, so it is called before this one and not within it.
    HWND pane = Pane(d, help);
    return d.query([&] { return GetScrollPos(pane, SB_VERT); }).value_or(-1);
}

int ScrollMax(automation::Driver& d, HWND help) {
    HWND pane = Pane(d, help);
    return d
        .query([&] {
            int lo = 0;
            int hi = 0;
            GetScrollRange(pane, SB_VERT, &lo, &hi);
            return hi;
        })
        .value_or(-1);
}

bool PaneHasScrollBar(automation::Driver& d, HWND help) {
    HWND pane = Pane(d, help);
    return d.query([&] { return (GetWindowLong(pane, GWL_STYLE) & WS_VSCROLL) != 0; })
        .value_or(false);
}

std::optional<POINT> FirstLinkPixel(automation::Driver& d, HWND help) {
    // In screen coordinates, which is also what d.click takes, so the point found can be clicked
    // as it is.
    const RECT r = ScreenRect(d, Pane(d, help));
    return d
        .query([&]() -> std::optional<POINT> {
            const Surface& screen = host::ComposeScreen();
            const std::uint32_t link = ScreenPixelOf(kLinkColour);
            // Clamped because a window may extend beyond the screen, where there is no pixel to
            // read. Only the exact link colour matches; blended glyph edges are passed over.
            for (int y = std::max(0, r.top); y < std::min(r.bottom, screen.height); ++y) {
                for (int x = std::max(0, r.left); x < std::min(r.right, screen.width); ++x) {
                    if (screen.at(x, y) == link)
                        return POINT{x, y};
                }
            }
            return std::nullopt;
        })
        .value_or(std::nullopt);
}

HWND TopWindow(automation::Driver& d) {
    return d
        .query([] {
            auto windows = automation::VisibleTopLevelWindows();
            // The list runs from the top of the stacking order down, so its front is the topmost
            // window.
            return windows.empty() ? nullptr : windows.front();
        })
        .value_or(nullptr);
}

}  // namespace win::help::testing
