/*
 * Sets up a main window and program state for each dialog test, then lets a modal dialog and an
 * automation script run against each other. Run starts the script on the driver's thread and calls
 * the modal function on the test's own thread, which stays blocked until the dialog ends. The
 * helpers reach the windows through the Driver's query and run, and replace a missing answer with
 * a fallback such as a null handle, an empty rectangle or "<gone>". SetUp and TearDown both reset
 * the shared program state, so one test's settings do not reach the next.
 */
#include "tests/views/dialogs/app_dialog_harness.h"

#include <cstdlib>
#include <filesystem>

#include "platform/automation/key_chord.h"
#include "platform/automation/screenshot.h"
#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "resources/tunnelix_resources.h"
#include "shell/help_request.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "tests/support/program_state.h"

namespace appdialogs::testing {
namespace {

using namespace win;

// An arbitrary non-null handle value. The window class, the main window and the icon lookup in
// IconBlock all use this same one.
const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10});
constexpr const char* kMainClass = "AppDialogTestMain";
constexpr const char* kHelpClass = "HelpWindow";

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Makes a modal call that is still open return -99, which differs from the results 0, 1 and 2 that
// the dialog tests expect.
void EndEveryDialog() {
    // EndDialog refuses what is not a dialog, so the main window stays.
    for (HWND w : automation::VisibleTopLevelWindows())
        EndDialog(w, kRescued);
}

}  // namespace

void AppDialogTest::SetUp() {
    RegisterTunnelixResources();
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/appdialogs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    configDir_ = pattern;
    // The final 1 overwrites a value already in the environment, which keeps the user's own
    // configuration directory out of the test.
    setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
    ResetProgramState();
    // Filled in after the reset, so that the reset cannot undo these values.
    Settings.ServerDescription = "Default server";
    Settings.ServerAddress = "default.test";
    Settings.ServerPort = 70;
    Settings.CurrentDescription = "Default server";
    Settings.CurrentAddress = "default.test";
    Settings.CurrentPort = 70;

    // A static local, so the class is registered once per process: registering the same name again
    // would fail. The brush is a system colour index plus one, the form in which a window class
    // accepts a colour instead of a real brush.
    static const ATOM registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = MainProc;
        wc.hInstance = kInstance;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_WINDOW + 1});
        wc.lpszClassName = kMainClass;
        return RegisterClass(&wc);
    }();
    ASSERT_NE(registered, 0);
    main_ = CreateWindow(kMainClass, "Tunnelix", WS_OVERLAPPEDWINDOW, 40, 40, 560, 400, nullptr,
                         nullptr, kInstance, nullptr);
    ASSERT_NE(main_, nullptr);
    Shell.MainWindow = main_;
    ShowWindow(main_, SW_SHOWNORMAL);
    UpdateWindow(main_);
}

// GoogleTest calls this even when an assertion in SetUp failed, so main_ may still be null here.
// Help is told to quit while the main window it is given still exists.
void AppDialogTest::TearDown() {
    WinHelp(main_, kHelpFile, HELP_QUIT, 0);
    if (IsWindow(main_))
        DestroyWindow(main_);
    ResetProgramState();
    std::filesystem::remove_all(configDir_);
}

void AppDialogTest::placeMainWindow(int x, int y, int width, int height) {
    SetWindowPos(main_, nullptr, x, y, width, height, SWP_NOZORDER);
    UpdateWindow(main_);
}

// The script must be started before modal(), because modal() does not return until something
// closes the dialog. finish() comes before the return, while the caller's locals that the script
// refers to still exist.
int AppDialogTest::Run(const std::function<int()>& modal,
                       win::automation::Driver::ScriptBody script) {
    automation::Driver driver(host_);
    // The script is captured by copy, so the driver's thread works on its own callable.
    driver.start([script](automation::Driver& d) {
        script(d);
        // A failed expectation must not leave the test's UI thread waiting.
        d.run(EndEveryDialog);
    });
    const int result = modal();
    driver.finish();
    return result;
}

// Polls for up to 5000 ms and returns null if the dialog never became visible, so callers assert
// on the handle before they use it.
HWND WaitForDialog(automation::Driver& d, int templateId) {
    HWND found = nullptr;
    d.waitUntil(
        [&] {
            found = automation::FindVisibleDialogById(templateId);
            return found != nullptr;
        },
        5000);
    return found;
}

bool DialogOpen(automation::Driver& d, int templateId) {
    return d.query([&] { return automation::FindVisibleDialogById(templateId) != nullptr; })
        .value_or(false);
}

HWND Item(automation::Driver& d, HWND dialog, int id) {
    return d.query([&] { return GetDlgItem(dialog, id); }).value_or(nullptr);
}

RECT ScreenRect(automation::Driver& d, HWND window) {
    return d
        .query([&] {
            RECT r{};
            GetWindowRect(window, &r);
            return r;
        })
        .value_or(RECT{});
}

POINT ScreenPoint(automation::Driver& d, HWND dialog, int x, int y) {
    return d
        .query([&] {
            POINT p{x, y};
            ClientToScreen(dialog, &p);
            return p;
        })
        .value_or(POINT{});
}

// Clicks the middle of the item's screen rectangle with integer halves: edges 100 and 175 give x =
// 137. The click is mouse input at a screen position, not a command sent to the control.
bool ClickItem(automation::Driver& d, HWND dialog, int id) {
    const RECT r = ScreenRect(d, Item(d, dialog, id));
    return d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A chord that does not parse is reported by name as a test failure, and no key is sent.
bool Key(automation::Driver& d, const char* chord) {
    const auto parsed = automation::ParseKeyChord(chord);
    EXPECT_TRUE(parsed.has_value()) << chord;
    return parsed && d.key(*parsed);
}

std::string Text(automation::Driver& d, HWND window) {
    return d.query([&] { return automation::WindowText(window); }).value_or("<gone>");
}

void SetText(automation::Driver& d, HWND window, const std::string& text) {
    d.run([&] { SetWindowText(window, text.c_str()); });
}

HWND Focus(automation::Driver& d) {
    return d.query([] { return GetFocus(); }).value_or(nullptr);
}

// Tells two cases apart: "" means the query ran and found no help window, "<gone>" means the query
// gave no answer.
std::string HelpCaption(automation::Driver& d) {
    return d
        .query([] {
            HWND help = automation::FindVisibleWindowByClass(kHelpClass);
            return help ? automation::WindowText(help) : std::string();
        })
        .value_or("<gone>");
}

void CloseHelp(automation::Driver& d) {
    d.run([] {
        if (HWND help = automation::FindVisibleWindowByClass(kHelpClass))
            DestroyWindow(help);
    });
}

// Pixels come row by row, so the one at offset (dx, dy) has index dy * width + dx. An empty result
// means the query gave no value.
std::vector<std::uint32_t> ClientBlock(automation::Driver& d, HWND window, int x, int y, int width,
                                       int height) {
    return d
        .query([&] {
            HDC dc = GetDC(window);
            std::vector<std::uint32_t> pixels;
            for (int dy = 0; dy < height; ++dy) {
                for (int dx = 0; dx < width; ++dx)
                    pixels.push_back(GetPixel(dc, x + dx, y + dy));
            }
            ReleaseDC(window, dc);
            return pixels;
        })
        .value_or(std::vector<std::uint32_t>{});
}

std::vector<std::uint32_t> IconBlock(automation::Driver& d, int id, COLORREF colour, int width,
                                     int height) {
    return d
        .query([&] {
            HDC screen = GetDC(nullptr);
            HDC memory = CreateCompatibleDC(screen);
            // Made compatible with the screen and not with memory: a new memory DC holds a 1 x 1
            // monochrome bitmap, and a bitmap compatible with that would lose the colours.
            HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
            HGDIOBJ previous = SelectObject(memory, bitmap);
            HBRUSH brush = CreateSolidBrush(colour);
            const RECT block{0, 0, width, height};
            FillRect(memory, &block, brush);
            HICON icon = LoadIcon(kInstance, MAKEINTRESOURCE(static_cast<WORD>(id)));
            DrawIcon(memory, 0, 0, icon);
            std::vector<std::uint32_t> pixels;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    pixels.push_back(GetPixel(memory, x, y));
            }
            DestroyIcon(icon);
            DeleteObject(brush);
            // The old bitmap goes back into the DC first, because GDI does not delete a bitmap
            // that is still selected.
            SelectObject(memory, previous);
            DeleteObject(bitmap);
            DeleteDC(memory);
            ReleaseDC(nullptr, screen);
            return pixels;
        })
        .value_or(std::vector<std::uint32_t>{});
}

void MaybeScreenshot(automation::Driver& d, const char* name) {
    const char* directory = std::getenv("TUNNELIX_DIALOG_SCREENSHOTS");
    if (!directory || !*directory)
        return;
    const std::string path = std::string(directory) + "/" + name;
    // The query result is compared with true, so a missing answer fails in the same way as a
    // screenshot that could not be written.
    EXPECT_EQ(d.query([&] { return automation::WriteScreenshot(path); }), true) << path;
}

}  // namespace appdialogs::testing
