// The window core's state: a reset takes away every window, class, DC,
// timer and queued message, forgets the keyboard, the focus and the host,
// and keeps only the hooks the menu library registered.
#include "platform/user/user_state.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/menu_bar_hooks.h"
#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

class NullBackend : public host::Backend {
  public:
    void waitForEvents(int) override {}
    void present(const Surface&) override {}
    void setCursor(const host::CursorImage*) override {}
    void setClipboardText(std::string_view) override {}
    std::string clipboardText() override { return {}; }
};

// A named function rather than a lambda, so that its address can be compared after the reset.
int FixedBarHeight(HMENU, int) {
    return 7;
}

using UserState = UserTest;

TEST_F(UserState, AResetReturnsTheWindowCoreToAFreshState) {
    // Takes up a number before the reset; the registrations at the end show whether it was
    // forgotten.
    RegisterWindowMessage("user-state-test");
    HWND top = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150);
    HWND child = makeWindow(WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, top);
    ASSERT_NE(child, nullptr);
    pump();
    SetFocus(child);
    SetCapture(top);
    ASSERT_NE(SetTimer(top, 1, 10, nullptr), 0u);
    ASSERT_NE(SetTimer(nullptr, 0, 10, nullptr), 0u) << "a window-less timer outlives windows";
    PostMessage(top, WM_USER, 0, 0);
    PostQuitMessage(3);
    host::InjectKey(VK_SHIFT, true);
    MSG msg;
    // The key state follows the messages taken from the queue, not the injection. Removing this
    // WM_KEYDOWN is what makes Shift count as held below.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    ASSERT_LT(GetKeyState(VK_SHIFT), 0);
    // Left in the queue on purpose, as are the posted message and the quit, so that the reset has
    // something of each kind to discard.
    host::InjectKey('A', true);
    // Never released here: the reset has to take it back, and GetTextMetrics succeeds before and
    // must fail after.
    const HDC dc = GetDC(top);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    NullBackend backend;
    // There is no SetBackend(nullptr) in this test. The reset itself has to let go of the local
    // backend, which the address check below confirms.
    host::SetBackend(&backend);
    MenuBarHooks hooks;
    hooks.barHeight = FixedBarHeight;
    SetMenuBarHooks(hooks);

    user::ResetUserState();

    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_FALSE(GetTextMetrics(dc, &tm)) << "the DC handed out is released";
    WNDCLASS wc;
    EXPECT_FALSE(GetClassInfo(nullptr, "Recorder", &wc));
    EXPECT_NE(&host::CurrentBackend(), &backend);
    EXPECT_EQ(GetMenuBarHooks().barHeight, &FixedBarHeight) << "registered once, kept";
    // Had the old name been kept, it would return its earlier number. Getting the very next one
    // shows that it was registered anew.
    const UINT another = RegisterWindowMessage("another name");
    EXPECT_EQ(RegisterWindowMessage("user-state-test"), another + 1) << "the names are forgotten";
    EXPECT_TRUE(user::UserSubsystem().timers.empty());
    // Covers several sources with one peek: a leftover WM_USER, quit, key press or timer would
    // each make it return a message.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        << "no posted message, quit, input or timer is left; got " << msg.message;
    // The reset keeps the hooks, so the test removes them itself.
    SetMenuBarHooks({});
}

}  // namespace
}  // namespace win::testing
