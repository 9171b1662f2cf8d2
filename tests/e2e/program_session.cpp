/*
 * Runs the whole program inside the test process: runProgram puts the test's host backend in
 * place, starts the script on a Driver and calls the program's WinMain, which the script then
 * works by keys and clicks until it ends. The program keeps its state in globals such as Shell and
 * View, so SetUp resets them before a test. Helpers that take a Driver are called from scripts;
 * those without one read the globals and windows directly, and scripts pass them to query or
 * waitUntil.
 */
#include "tests/e2e/program_session.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/engine_state.h"
#include "platform/automation/key_chord.h"
#include "platform/automation/screenshot.h"
#include "platform/automation/window_query.h"
#include "platform/base/host.h"
#include "platform/gdi/png.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/support/program_state.h"
#include "views/view_state.h"

int WinMain(win::HINSTANCE instance, win::HINSTANCE previousInstance, win::LPSTR commandLine,
            int showCommand);

namespace e2e {
namespace {

constexpr int kCloseLimitMs = 30'000;

win::HMENU MenuBarPopup(int position) {
    // Positions count from 0 at the left of the menu bar.
    return win::GetSubMenu(win::GetMenu(Shell.MainWindow), position);
}

}  // namespace

void ProgramTest::SetUp() {
    ResetProgramState();
}

int ProgramTest::runProgram(const std::string& commandLine, Driver::ScriptBody script) {
    // The backend has to be in place before the driver and WinMain use it, and it is taken away
    // last, after the driver has finished.
    win::host::SetBackend(&host_);
    driver_.emplace(host_);
    driver_->start([script = std::move(script)](Driver& d) {
        script(d);
        // A script that stopped early at a failed assertion leaves the
        // program running; one that does not end would hold the test until
        // ctest's own time-out, so it fails here instead, with the reason.
        if (!d.ended())
            d.requestClose();
        // Polls in steps of 50 ms, so at most 600 times.
        for (int waited = 0; !d.ended() && waited < kCloseLimitMs; waited += 50)
            d.sleep(50);
        if (!d.ended()) {
            std::fprintf(stderr, "the program did not end %d ms after its script\n", kCloseLimitMs);
            // WinMain has not returned, so the test cannot unwind normally; _Exit ends the process
            // without running destructors.
            std::_Exit(1);
        }
    });
    // WinMain takes a writable string, so it gets a copy.
    std::string text = commandLine;
    const int result = WinMain(ProgramInstance(), nullptr, text.data(), win::SW_SHOWNORMAL);
    driver_->finish();
    // Fails when the program ended before the script was through.
    EXPECT_TRUE(driver_->scriptDone());
    win::host::SetBackend(nullptr);
    return result;
}

void ProgramTest::writeSettings(const std::string& text) const {
    ScratchDirectory::Write(scratch_.inConfig(kSettingsFile), text);
}

std::string ProgramTest::settingsOnDisk() const {
    return ScratchDirectory::Read(scratch_.inConfig(kSettingsFile));
}

void Press(Driver& d, const char* chord) {
    const auto parsed = win::automation::ParseKeyChord(chord);
    // A failed ASSERT leaves Press alone; the calling script goes on with its next step.
    ASSERT_TRUE(parsed) << chord;
    EXPECT_TRUE(d.key(*parsed)) << chord;
}

void OpenMenuPopup(Driver& d, const char* altChord, int popupPosition) {
    Press(d, altChord);
    // Waits until the open popup is the expected one, because the entry's place on screen is asked
    // for next.
    EXPECT_TRUE(d.waitUntil(
        [&] { return win::menus::OpenPopupMenu() == MenuBarPopup(popupPosition); }, kProgramWaitMs))
        << altChord;
}

void ClickOpenMenuEntry(Driver& d, int popupPosition, int entryPosition) {
    // If the query gives nothing, the rectangle stays empty and the assertion below stops the
    // click.
    const win::RECT entry = d.query([&] {
                                 win::RECT r{};
                                 win::GetMenuItemRect(Shell.MainWindow, MenuBarPopup(popupPosition),
                                                      static_cast<win::UINT>(entryPosition), &r);
                                 return r;
                             }).value_or(win::RECT{});
    ASSERT_GT(entry.right, entry.left) << "entry " << entryPosition << " on screen";
    d.click((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
}

void ClickMenuEntry(Driver& d, const char* altChord, int popupPosition, int entryPosition) {
    OpenMenuPopup(d, altChord, popupPosition);
    ClickOpenMenuEntry(d, popupPosition, entryPosition);
}

bool WaitForCaption(Driver& d, const std::string& caption, int timeoutMs) {
    return d.waitUntil([&] { return MainCaption() == caption; }, timeoutMs);
}

bool WaitForStatus(Driver& d, win::WORD status, int timeoutMs) {
    return d.waitUntil([status] { return View.StatusId == status; }, timeoutMs);
}

win::Surface ProgramTest::screenshot(Driver& d, const std::string& name) {
    // The picture takes a detour through a PNG in the scratch directory, so two pictures in one
    // test need different names to keep both files.
    const std::string path = scratch_.path() + "/" + name + ".png";
    EXPECT_TRUE(d.query([&] { return win::automation::WriteScreenshot(path); }).value_or(false));
    win::Surface picture;
    EXPECT_TRUE(win::gdi::ReadPng(path.c_str(), &picture));
    return picture;
}

win::HINSTANCE ProgramInstance() {
    static char instance;
    // The address of a static variable serves as a handle that is not null and stays the same for
    // the whole process.
    return reinterpret_cast<win::HINSTANCE>(&instance);
}

std::string MainCaption() {
    char text[256] = {};
    win::GetWindowText(Shell.MainWindow, text, sizeof text);
    return text;
}

// Rows count from 0 at the top of the window. With a top margin of 4 and rows of 16, row 2 has its
// middle at 4 + 32 + 8 = 44.
win::POINT MarkerPoint(int row) {
    win::POINT point{(View.MarkerX + View.TypeIconX) / 2,
                     View.TopMargin + row * View.RowHeight + View.RowHeight / 2};
    win::ClientToScreen(Shell.MainWindow, &point);
    return point;
}

win::POINT BackButtonPoint() {
    // Eight pixels inside the button's corner, relative to the status bar and not to the main
    // window.
    win::POINT point{View.BackButton.x + 8, View.BackButton.y + 8};
    win::ClientToScreen(Shell.StatusBarWindow, &point);
    return point;
}

std::string SelectedDisplay() {
    if (!View.SelectionShown || !View.CurrentItem)
        return "";
    return std::string(View.CurrentItem->display().view());
}

std::vector<RecentEntry> RecentPageEntries() {
    win::HMENU recent = win::GetSubMenu(win::GetMenu(Shell.MainWindow), kRecentMenu);
    std::vector<RecentEntry> entries;
    // Starts after the menu's fixed entries; the check mark is read from the state bits.
    for (int position = kFirstRecentPagePosition; position < win::GetMenuItemCount(recent);
         ++position) {
        char text[128] = {};
        const auto at = static_cast<win::UINT>(position);
        win::GetMenuString(recent, at, text, sizeof text, win::MF_BYPOSITION);
        const win::UINT state = win::GetMenuState(recent, at, win::MF_BYPOSITION);
        entries.push_back({text, (state & win::MF_CHECKED) != 0});
    }
    return entries;
}

bool RecentPopupGrayed() {
    return (win::GetMenuState(win::GetMenu(Shell.MainWindow), kRecentMenu, win::MF_BYPOSITION) &
            win::MF_GRAYED) != 0;
}

std::string MenuLine(char type, const std::string& display, const std::string& selector, int port) {
    return std::string(1, type) + display + "\t" + selector + "\t127.0.0.1\t" +
           std::to_string(port) + "\r\n";
}

// Numbers run from 0 to count - 1, in the text as in the selector. A count of 0 gives just the
// closing dot.
std::string NumberedMenu(char type, const std::string& display, int count, int port) {
    std::string menu;
    for (int n = 0; n < count; ++n)
        menu += MenuLine(type, display + " " + std::to_string(n), "/" + std::to_string(n), port);
    return menu + ".\r\n";
}

// Binding to port 0 makes the system choose a free port, getsockname tells which, and closing the
// socket leaves nobody listening there. The port is not reserved afterwards.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

win::HWND WaitForDialog(Driver& d, int templateId, int timeoutMs) {
    win::HWND dialog = nullptr;
    d.waitUntil(
        [&] {
            dialog = win::automation::FindVisibleDialogById(templateId);
            return dialog != nullptr;
        },
        timeoutMs);
    // Still null when the time ran out, so callers have to check it.
    return dialog;
}

std::string ControlText(Driver& d, win::HWND dialog, int id) {
    return d
        .query(
            [=] { return win::automation::WindowText(win::automation::FindControl(dialog, id)); })
        .value_or("(no control)");
}

// Clicks the middle of the control, which has to be visible and uncovered for the click to reach
// it.
void ClickControl(Driver& d, win::HWND dialog, int id) {
    const win::RECT place = d.query([=] {
                                 win::RECT r{};
                                 win::GetWindowRect(win::automation::FindControl(dialog, id), &r);
                                 return r;
                             }).value_or(win::RECT{});
    d.click((place.left + place.right) / 2, (place.top + place.bottom) / 2);
}

std::string StatusLine() {
    return win::automation::StatusLineText().value_or("(no status bar)");
}

win::WORD ShownStatusId() {
    return View.StatusId;
}

}  // namespace e2e
