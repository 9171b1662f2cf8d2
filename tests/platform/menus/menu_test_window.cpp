/*
 * Gives the menu tests a real window with a scripted bar, a message loop driven by an automation
 * script, and a way to read the screen back. The constructor passes its own pointer through
 * CreateWindow, and the window procedure stores it with the window, so later messages find their
 * object. Menu messages then go to the test's callback, into the log, and on to default handling
 * unless they are commands. The loop swaps the host backend while it runs and restores the earlier
 * one at the end, so a window should be made before the loop starts and outlive it.
 */
#include "tests/platform/menus/menu_test_window.h"

#include <gtest/gtest.h>

#include "platform/base/host.h"
#include "platform/menus/menu_script.h"
#include "platform/menus/menus.h"
#include "platform/presenter/headless_host.h"
#include "platform/user/user.h"

namespace win::testing {
namespace {

constexpr char kClass[] = "MenuTestWindow";

}  // namespace

MenuTestWindow::MenuTestWindow(const char* menuScript, RECT placement) {
    // The static runs the registration once per process, as registering the same class name again
    // would fail.
    static bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = &MenuTestWindow::Proc;
        wc.lpszClassName = kClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(5 + 1));
        return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    menus::ScriptError error;
    bar_ = menus::BuildMenuFromScript(menuScript, &error);
    // The ASSERT macros return from the function and cannot be used in a constructor, so after a
    // bad script the window is still created, with a null bar.
    EXPECT_NE(bar_, nullptr) << error.line << ": " << error.message;
    hwnd_ = CreateWindow(kClass, "Menus", WS_OVERLAPPEDWINDOW, placement.left, placement.top,
                         placement.right - placement.left, placement.bottom - placement.top,
                         nullptr, bar_, nullptr, this);
    EXPECT_NE(hwnd_, nullptr);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
}

MenuTestWindow::~MenuTestWindow() {
    // The window destroys the menu it holds.
    if (IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    // The queue belongs to the thread, not the window, so leftovers would turn up in the next
    // test.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

HMENU MenuTestWindow::popup(int position) const {
    return GetSubMenu(bar_, position);
}

std::vector<UINT> MenuTestWindow::commands() const {
    std::vector<UINT> ids;
    for (const Recorded& r : log) {
        // lParam is not looked at, so a child control's notification is counted too; a test with
        // controls has to filter for lParam 0 itself.
        if (r.message == WM_COMMAND)
            ids.push_back(static_cast<UINT>(r.wParam));
    }
    return ids;
}

LRESULT MenuTestWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Some messages, such as WM_GETMINMAXINFO, can arrive before this one; the pointer is still
    // null then and they fall through to default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        SetWindowData(hwnd, create->lpCreateParams);
    }
    auto* self = static_cast<MenuTestWindow*>(GetWindowData(hwnd));
    if (self && (message == WM_INITMENU || message == WM_INITMENUPOPUP || message == WM_COMMAND)) {
        // The callback runs before the logging, so if it opens a modal dialog, menu messages
        // arriving meanwhile are logged ahead of this one.
        if (self->onMessage)
            self->onMessage(message, wParam, lParam);
        self->log.push_back({message, wParam, lParam});
        if (message == WM_COMMAND)
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void RunProgram(HWND window, HACCEL accelerators,
                const std::function<void(automation::Driver&)>& script) {
    // The driver hands the layer back to its inner host when it finishes, so
    // that host must outlive every test.
    static presenter::HeadlessHost headless;
    host::Backend* previous = &host::CurrentBackend();
    automation::Driver driver(headless);
    // The quit is posted through the driver because it must come from the thread that runs the
    // loop. A failed ASSERT only returns from the script, so the quit still follows and the loop
    // ends.
    driver.start([&](automation::Driver& d) {
        script(d);
        d.run([] { PostQuitMessage(0); });
    });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // A key turned into a command must not be translated or dispatched as well, or it would
        // act twice.
        if (accelerators && TranslateAccelerator(window, accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    driver.finish();
    host::SetBackend(previous);
}

std::vector<std::uint32_t> ScreenPixels(const RECT& r) {
    const Surface& screen = host::ComposeScreen();
    std::vector<std::uint32_t> pixels;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            // Points off the screen count as 0, so the result has width times height entries and
            // two captures of one rectangle line up.
            pixels.push_back(screen.contains(x, y) ? screen.at(x, y) : 0);
        }
    }
    return pixels;
}

int CountColour(const RECT& r, COLORREF colour) {
    // COLORREF keeps red in the low byte, while the screen's pixels keep it in the third: RGB(0,
    // 0, 128) is 0x800000 as a COLORREF and 0x000080 here.
    std::uint32_t pixel = (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                          (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
    int count = 0;
    for (std::uint32_t p : ScreenPixels(r))
        count += p == pixel ? 1 : 0;
    return count;
}

}  // namespace win::testing
