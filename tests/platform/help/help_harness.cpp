#include "tests/platform/help/help_harness.h"

#include <cstdlib>
#include <filesystem>

#include "platform/automation/key_chord.h"
#include "platform/automation/window_query.h"
#include "platform/gdi/gdi.h"
#include "platform/help/help.h"
#include "platform/help/help_fonts.h"
#include "platform/help/help_view.h"
#include "platform/help/help_window.h"
#include "platform/user/user.h"

void RegisterHelpTestResources();

namespace win::help::testing {
namespace {

const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10001});

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeOwner(const char* caption, int x) {
    HWND w = CreateWindow("HelpTestOwner", caption, WS_OVERLAPPEDWINDOW, x, 10, 300, 200, nullptr,
                          nullptr, kInstance, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    return w;
}

std::uint32_t ScreenPixelOf(COLORREF colour) {
    return (static_cast<std::uint32_t>(colour & 0xFF) << 16) | (colour & 0xFF00) |
           ((colour >> 16) & 0xFF);
}

}  // namespace

void HelpTest::SetUp() {
    RegisterHelpTestResources();
    static const ATOM registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_WINDOW + 1});
        wc.lpszClassName = "HelpTestOwner";
        return RegisterClass(&wc);
    }();
    ASSERT_NE(registered, 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "help-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    configDir_ = pattern;
    setenv("XDG_CONFIG_HOME", configDir_.c_str(), 1);
    owner_ = MakeOwner("Owner", 10);
    otherOwner_ = MakeOwner("Other owner", 330);
}

void HelpTest::TearDown() {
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
    return d.query([&] { return WinHelp(owner, file, command, data); }).value_or(-1);
}

HWND HelpWindow(automation::Driver& d) {
    return d.query([] { return automation::FindVisibleWindowByClass(kHelpWindowClassName); })
        .value_or(nullptr);
}

HWND Pane(automation::Driver& d, HWND help) {
    return d.query([&] { return automation::FindControl(help, kTextPaneId); }).value_or(nullptr);
}

std::string Caption(automation::Driver& d, HWND window) {
    return d.query([&] { return automation::WindowText(window); }).value_or("<gone>");
}

std::string PaneText(automation::Driver& d, HWND help) {
    return Caption(d, Pane(d, help));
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

bool ClickButton(automation::Driver& d, HWND help, int id) {
    HWND button = d.query([&] { return automation::FindControl(help, id); }).value_or(nullptr);
    if (button == nullptr)
        return false;
    const RECT r = ScreenRect(d, button);
    return d.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

bool Key(automation::Driver& d, const char* chord) {
    const auto parsed = automation::ParseKeyChord(chord);
    EXPECT_TRUE(parsed.has_value()) << chord;
    return parsed && d.key(*parsed);
}

int Scroll(automation::Driver& d, HWND help) {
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
    const RECT r = ScreenRect(d, Pane(d, help));
    return d
        .query([&]() -> std::optional<POINT> {
            const Surface& screen = host::ComposeScreen();
            const std::uint32_t link = ScreenPixelOf(kLinkColour);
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
            return windows.empty() ? nullptr : windows.front();
        })
        .value_or(nullptr);
}

}  // namespace win::help::testing
