// Signals, the host's close request, system metrics and the menu bar hooks.
#include <signal.h>

#include <algorithm>

#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

class System : public UserTest {};

TEST_F(System, TerminationSignalsAndTheHostCloseTheUnownedWindowsOnly) {
    // 0 is not a signal here: it selects the host's own close request.
    for (int source : {SIGTERM, SIGINT, 0}) {
        HWND main = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
        HWND owned = makeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, main);
        // This one has no owner either, but it is not visible. The close request must pass over it
        // as well as over the owned pop-up.
        HWND hiddenHelper = makeWindow(WS_POPUP, 0, 0, 1, 1);
        pump();
        clearLog();
        // recorderProc logs before it asks the handler, so WM_CLOSE is counted. The answer 0 keeps
        // DefWindowProc from destroying the window.
        handler() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_CLOSE)
                return 0;  // recorded, not acted on
            return std::nullopt;
        };
        if (source != 0) {
            // raise() returns after the signal handler has run, and the WM_CLOSE is then looked
            // for after the pump below.
            raise(source);
        } else {
            host::InjectQuitRequest();
        }
        pump();
        EXPECT_EQ(count(main, WM_CLOSE), 1) << "signal " << source;
        EXPECT_EQ(count(owned, WM_CLOSE), 0);
        EXPECT_EQ(count(hiddenHelper, WM_CLOSE), 0);
        handler() = nullptr;
        // Destroying an owner takes its owned windows along, so the pop-up needs no call of its
        // own.
        DestroyWindow(main);
        DestroyWindow(hiddenHelper);
    }
}

TEST_F(System, MetricsAreThoseOfA96DpiDisplay) {
    struct Case {
        int index, value;
    };
    // The last entry is an index that names no metric and must give 0.
    const Case cases[] = {{SM_CXSCREEN, 1024},
                          {SM_CYSCREEN, 768},
                          {SM_CXICON, 32},
                          {SM_CYICON, 32},
                          {SM_CYCAPTION, 20},
                          {SM_CYBORDER, 1},
                          {SM_CXBORDER, 1},
                          {SM_CYFRAME, 4},
                          {SM_CXFRAME, 4},
                          {SM_CXVSCROLL, 17},
                          {SM_CYMENU, 18},
                          {SM_CXDOUBLECLK, 4},
                          {9999, 0}};
    for (Case c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "index " << c.index;
}

struct HookLog {
    int paints = 0;
    int tracks = 0;
    std::vector<UINT> keys;
    HMENU destroyed = nullptr;
};

// The hooks are lambdas without captures and can't reach a test's locals, so they write to this
// static log. It outlives a test, which is why the test resets it first.
HookLog& hookLog() {
    static HookLog log;
    return log;
}

TEST_F(System, MenuBarHooksSizePaintTrackAndRelease) {
    hookLog() = {};
    MenuBarHooks hooks;
    hooks.barHeight = [](HMENU, int) { return 19; };
    hooks.paintBar = [](HWND, HMENU, HDC, const RECT& bar) {
        ++hookLog().paints;
        EXPECT_EQ(bar.bottom - bar.top, 19);
    };
    hooks.trackBar = [](HWND, HMENU, POINT) { ++hookLog().tracks; };
    hooks.menuKey = [](HWND, HMENU, UINT key) { hookLog().keys.push_back(key); };
    hooks.destroyMenu = [](HMENU menu) {
        hookLog().destroyed = menu;
        return TRUE;
    };
    SetMenuBarHooks(hooks);
    // A made-up handle with no menu behind it. The hooks below merely store it, and the test
    // compares it.
    auto menu = reinterpret_cast<HMENU>(std::uintptr_t{0x50001});
    HWND hwnd =
        makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr, "Recorder", menu);
    pump();
    host::ComposeScreen();
    EXPECT_EQ(GetMenu(hwnd), menu);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The window's top 100, a 4-pixel frame and a 20-pixel caption make 124; the bar adds the 19
    // that the barHeight hook returned.
    EXPECT_EQ(origin.y, 124 + 19);
    EXPECT_GE(hookLog().paints, 1);
    // y 130 falls in the bar, which covers 124..143.
    click(150, 130);  // on the bar
    pump();
    EXPECT_EQ(hookLog().tracks, 1);
    SetFocus(hwnd);
    key(VK_MENU);  // Alt alone
    // Alt is held down around the O, unlike the lone press and release above. The hook gets 0 for
    // Alt by itself and the lower-case character for Alt+O.
    host::InjectKey(VK_MENU, true);
    key('O');
    host::InjectKey(VK_MENU, false);
    pump();
    EXPECT_EQ(hookLog().keys, (std::vector<UINT>{0, 'o'}));
    DestroyWindow(hwnd);
    EXPECT_EQ(hookLog().destroyed, menu);
    // The hooks are global and TearDown leaves them alone, so the test has to take its own out.
    SetMenuBarHooks(MenuBarHooks{});
}

}  // namespace
}  // namespace win::testing

namespace win::testing {
namespace {

// Counts presents and keeps the largest number seen between two waits. A wait starts a new count,
// so a maximum of 1 means no frame was presented twice without a wait in between.
class CountingHost : public host::Backend {
  public:
    void waitForEvents(int) override {
        ++waits;
        presentsSinceWait = 0;
    }
    void present(const Surface&) override {
        ++presents;
        presentsSinceWait = presentsSinceWait + 1;
        maxPerWait = std::max(maxPerWait, presentsSinceWait);
    }
    void setCursor(const host::CursorImage*) override {}
    void setClipboardText(std::string_view) override {}
    std::string clipboardText() override { return {}; }
    int waits = 0;
    int presents = 0;
    int presentsSinceWait = 0;
    int maxPerWait = 0;
};

TEST_F(System, InvalidationsCoalesceIntoOnePresentPerWaitAndNoneWhenNothingChanged) {
    HWND hwnd = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    CountingHost counting;
    host::SetBackend(&counting);
    // Gets the window's first paint out of the way before the rounds begin.
    pump();
    for (int i = 0; i < 200; ++i) {
        // Fifty overlapping squares, together spanning (0, 0) to (59, 59), are invalidated before
        // each pump. They should cost one present, not fifty.
        for (int k = 0; k < 50; ++k) {
            RECT r{k, k, k + 10, k + 10};
            InvalidateRect(hwnd, &r, TRUE);
        }
        pump();
    }
    // A lower bound, as the pump before the loop may have presented too.
    EXPECT_GE(counting.presents, 200);
    EXPECT_EQ(counting.maxPerWait, 1);
    int before = counting.presents;
    for (int i = 0; i < 50; ++i)
        pump();
    EXPECT_EQ(counting.presents, before) << "an unchanged screen is not presented again";
    // The host is a local object, so it must not stay installed when the test ends.
    host::SetBackend(nullptr);
}

}  // namespace
}  // namespace win::testing
