// A seeded storm of window calls and host input: whatever the order, the
// core neither crashes nor leaves a handle pointing at a freed window.
#include <random>

#include "platform/gdi/gdi.h"
#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

// A user who lets go of the buttons whenever the layer waits: every
// tracking loop a press starts ends.
class LettingGo : public host::Backend {
  public:
    // A held button shows as a negative key state. Testing it first means a release is injected
    // only for a button that is down, and both can be released in one wait.
    void waitForEvents(int) override {
        if (GetKeyState(VK_LBUTTON) < 0) {
            host::InjectMouse({host::MouseAction::Release, host::MouseButton::Left, 0, 0, 0});
        }
        if (GetKeyState(VK_RBUTTON) < 0) {
            host::InjectMouse({host::MouseAction::Release, host::MouseButton::Right, 0, 0, 0});
        }
    }
    void present(const Surface&) override {}
    void setCursor(const host::CursorImage*) override {}
    void setClipboardText(std::string_view) override {}
    std::string clipboardText() override { return {}; }
};

class StressSeeds : public UserTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(StressSeeds, RandomCallsAndInputKeepTheWindowTreeSound) {
    LettingGo host;
    host::SetBackend(&host);
    std::mt19937 random(GetParam());
    // Yields 0..n-1, so n must be above zero. The steps and the handler draw from the same
    // generator, so an extra draw anywhere shifts everything after it for that seed.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<HWND> made;
    // The pick(5) that chooses a style must match the number of entries here.
    const DWORD styles[] = {WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_POPUP | WS_BORDER | WS_VISIBLE,
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL, WS_CHILD | WS_BORDER | WS_VISIBLE,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU};
    handler() = [&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Procedures that destroy, show and focus from inside their own messages.
        if (message == WM_LBUTTONDOWN && pick(4) == 0)
            DestroyWindow(h);
        if (message == WM_SIZE && pick(8) == 0)
            ShowWindow(h, SW_SHOWNORMAL);
        if (message == WM_ACTIVATE && pick(6) == 0)
            SetFocus(h);
        // The message goes on to DefWindowProc even if the window was destroyed a moment ago, so
        // the default handling meets dead handles too.
        return std::nullopt;
    };
    for (int step = 0; step < 3000; ++step) {
        // Handles are never taken out of the list, so this may be a window long destroyed, or null
        // before the first is made. The calls below have to cope with both.
        HWND any = made.empty() ? nullptr : made[pick(static_cast<int>(made.size()))];
        // x runs from -40 to 1059 and y from -40 to 779, so points fall off each side of the 1024
        // x 768 screen.
        int x = pick(1100) - 40;
        int y = pick(820) - 40;
        // Creation has two of the twenty values and so twice the odds of any other action. 14 to
        // 19 match no case, and the step does nothing.
        switch (pick(20)) {
            case 0:
            case 1: {
                DWORD style = styles[pick(5)];
                bool child = (style & WS_CHILD) != 0;
                // A child style takes the picked window as its parent; other styles get it as
                // owner about half the time. The remainder keeps its sign, so x may still be
                // negative: -40 % 600 is -40.
                HWND h = makeWindow(style, x % 600, y % 400, 20 + pick(400), 20 + pick(300),
                                    child || pick(2) ? any : nullptr);
                if (h != nullptr)
                    made.push_back(h);
                break;
            }
            case 2:
                DestroyWindow(any);
                break;
            case 3:
                ShowWindow(any, pick(10));
                break;
            case 4:
                // Sizes start at -20, so negative widths and heights come through, and the flags
                // are any mix of the low ten bits.
                SetWindowPos(any, pick(2) ? HWND_TOP : HWND_BOTTOM, x, y, pick(500) - 20,
                             pick(400) - 20, static_cast<UINT>(pick(0x400)));
                break;
            case 5:
                // Nothing pairs this with a release. If it starts a tracking loop, LettingGo ends
                // that loop at its next wait.
                press(x, y, pick(2) ? host::MouseButton::Left : host::MouseButton::Right);
                break;
            case 6:
                release(x, y, pick(2) ? host::MouseButton::Left : host::MouseButton::Right);
                break;
            case 7:
                moveMouse(x, y);
                break;
            case 8:
                // Down and up are drawn independently, so keys may stay held to the end; TearDown
                // lets go of them.
                host::InjectKey(static_cast<UINT>(pick(256)), pick(2) == 0);
                break;
            case 9:
                InvalidateRect(any, nullptr, pick(2));
                break;
            case 10:
                ScrollWindow(any, pick(41) - 20, pick(41) - 20, nullptr, nullptr);
                break;
            case 11:
                EnableWindow(any, pick(3) != 0);
                break;
            case 12:
                SetFocus(any);
                break;
            case 13:
                pump();
                break;
        }
        // Sixty times in a run the tree is drawn as it stands, with messages still queued.
        if (step % 50 == 0)
            host::ComposeScreen();
    }
    // Drained while LettingGo is still installed, since a queued press may yet start a tracking
    // loop that needs it.
    pump();
    host::SetBackend(nullptr);
    for (HWND h : made) {
        // Destroyed windows are expected. What matters is that a survivor still has a rectangle
        // and that its parent, if it has one, is alive.
        if (!IsWindow(h))
            continue;
        RECT r;
        EXPECT_TRUE(GetWindowRect(h, &r));
        HWND parent = GetParent(h);
        EXPECT_TRUE(parent == nullptr || IsWindow(parent));
    }
    // Focus and activation may end up empty, but must not name a window that is gone.
    EXPECT_TRUE(GetFocus() == nullptr || IsWindow(GetFocus()));
    EXPECT_TRUE(GetActiveWindow() == nullptr || IsWindow(GetActiveWindow()));
}

// Each seed runs as a test of its own, so a failure names the seed to repeat.
INSTANTIATE_TEST_SUITE_P(Seeds, StressSeeds, ::testing::Values(20261222u, 7u, 1436u, 70u, 99991u));

}  // namespace
}  // namespace win::testing
