// Destruction order, stale handles, window relations and window data.
#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

class Lifecycle : public UserTest {};

TEST_F(Lifecycle, DestroyReachesTheWindowBeforeItsChildrenAndEndsWithItsNcDestroy) {
    HWND owner = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND child = makeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, owner);
    HWND grandchild = makeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child);
    HWND popup = makeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner);
    pump();
    clearLog();
    ASSERT_TRUE(DestroyWindow(owner));

    std::vector<std::pair<HWND, UINT>> order;
    for (const Logged& m : log()) {
        // Keeps just the two messages whose order matters here, leaving out the others that
        // destruction brings.
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY)
            order.emplace_back(m.hwnd, m.message);
    }
    // The owned pop-up goes completely first. Then WM_DESTROY travels down from owner to child to
    // grandchild, and WM_NCDESTROY comes back up, so the owner is last and its children are gone
    // by then.
    std::vector<std::pair<HWND, UINT>> expected{
        {popup, WM_DESTROY},   {popup, WM_NCDESTROY},    {owner, WM_DESTROY},
        {child, WM_DESTROY},   {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
        {child, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    for (HWND h : {owner, child, grandchild, popup})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(Lifecycle, ChildrenAreStillThereDuringTheParentsDestroy) {
    HWND parent = makeWindow(WS_POPUP, 0, 0, 100, 100);
    HWND child = makeWindow(WS_CHILD, 0, 0, 10, 10, parent, "Recorder", reinterpret_cast<HMENU>(7));
    bool childAlive = false;
    handler() = [&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Looks up the child's id from inside the parent's WM_DESTROY. Getting 7 back means the
        // handle still works at that point, so a program may read its controls there.
        if (h == parent && message == WM_DESTROY)
            childAlive = GetDlgCtrlID(child) == 7;
        return std::nullopt;
    };
    DestroyWindow(parent);
    EXPECT_TRUE(childAlive);
}

TEST_F(Lifecycle, AStaleHandleIsRefusedEverywhere) {
    HWND first = makeWindow(WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(first);
    HWND second = makeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "a reused slot carries a new generation";
    // The low word of a handle is its slot. Equal low words show the second window really took the
    // freed slot, so the two handles differ only in the upper part.
    EXPECT_EQ(LOWORD(reinterpret_cast<std::uintptr_t>(first)),
              LOWORD(reinterpret_cast<std::uintptr_t>(second)));
    clearLog();
    RECT r;
    // Starts as "x" so that the empty string afterwards shows the failed call cleared the buffer.
    char text[8] = "x";
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(SendMessage(first, WM_USER, 0, 0), 0);
    EXPECT_FALSE(SetWindowText(first, "no"));
    EXPECT_EQ(GetWindowText(first, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(GetWindowRect(first, &r));
    EXPECT_FALSE(ShowWindow(first, SW_SHOW));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_FALSE(InvalidateRect(first, nullptr, TRUE));
    EXPECT_EQ(SetFocus(first), nullptr);
    EXPECT_TRUE(log().empty()) << "nothing reached the window now in that slot";
    // A made-up handle must be refused as well as one that was once valid.
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(std::uintptr_t{0x7FFF0123})));
}

TEST_F(Lifecycle, ControlsNeverGetSlotZeroOrOne) {
    HWND parent = makeWindow(WS_POPUP, 0, 0, 100, 100);
    for (int i = 0; i < 5; ++i) {
        HWND c = makeWindow(WS_CHILD, 0, 0, 5, 5, parent);
        // The slot is the low word of the handle, so no child window made here may have 0 or 1
        // there.
        EXPECT_GT(LOWORD(reinterpret_cast<std::uintptr_t>(c)), 1);
    }
}

TEST_F(Lifecycle, ChildrenRunInCreationOrderAndKnowTheirParent) {
    HWND parent = makeWindow(WS_POPUP, 0, 0, 100, 100);
    // For a child window the menu argument carries the control id, here 101.
    HWND a = makeWindow(WS_CHILD, 0, 0, 5, 5, parent, "Recorder", reinterpret_cast<HMENU>(101));
    HWND b = makeWindow(WS_CHILD, 0, 0, 5, 5, parent, "Recorder", reinterpret_cast<HMENU>(102));
    // Asks for the child a as owner. A child cannot own a pop-up, so the top-level window above it
    // is used.
    HWND popup = makeWindow(WS_POPUP, 0, 0, 5, 5, a);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetParent(a), parent);
    EXPECT_EQ(GetParent(popup), parent) << "a pop-up's owner is its parent's top-level window";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), parent);
    EXPECT_TRUE(IsChild(parent, b));
    // Being owned is not being a child, although GetParent gives the same window for both.
    EXPECT_FALSE(IsChild(parent, popup));
    EXPECT_EQ(GetDlgCtrlID(b), 102);
    EXPECT_EQ(GetWindowLong(b, GWL_ID), 102);
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & WS_CHILD, static_cast<LONG>(WS_CHILD));
}

TEST_F(Lifecycle, WindowLongsExtraBytesDataAndProperties) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    // 16 bytes leave room for a 4-byte long at offset 0 and an 8-byte pointer at offset 8, without
    // overlap.
    wc.cbWndExtra = 16;
    wc.lpszClassName = "WithExtra";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "the name is taken";
    HWND hwnd =
        CreateWindow("withextra", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr) << "class names match without case";
    int payload = 3;
    // The old value comes back, and 0 shows that the extra bytes start cleared.
    EXPECT_EQ(SetWindowLongPtr(hwnd, 8, reinterpret_cast<LONG_PTR>(&payload)), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 8), reinterpret_cast<LONG_PTR>(&payload));
    SetWindowLong(hwnd, 0, 1234);
    EXPECT_EQ(GetWindowLong(hwnd, 0), 1234);
    // A long at offset 14 would take bytes 14 to 17, past the 16 there are. The write is refused
    // and the read below gives 0.
    EXPECT_EQ(SetWindowLong(hwnd, 14, 5), 0) << "past the extra bytes";
    EXPECT_EQ(GetWindowLong(hwnd, 14), 0);
    SetWindowData(hwnd, &payload);
    EXPECT_EQ(GetWindowData(hwnd), &payload);
    // Property names match without case: set as Font, read as FONT, removed as font.
    EXPECT_TRUE(SetProp(hwnd, "Font", &payload));
    EXPECT_EQ(GetProp(hwnd, "FONT"), &payload);
    EXPECT_EQ(RemoveProp(hwnd, "font"), &payload);
    EXPECT_EQ(GetProp(hwnd, "Font"), nullptr);
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWL_WNDPROC));
    EXPECT_EQ(old, &DefWindowProc);
    // Must fail while the window lives, and the same call succeeds once it is destroyed.
    EXPECT_FALSE(UnregisterClass("WithExtra", nullptr)) << "a window still uses it";
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("WithExtra", nullptr));
}

TEST_F(Lifecycle, WindowTextIsCutToTheBuffer) {
    HWND hwnd = makeWindow(WS_POPUP, 0, 0, 10, 10);
    SetWindowText(hwnd, "Tunnelix v0.8");
    EXPECT_EQ(GetWindowTextLength(hwnd), 13);
    char small[5];
    // Five bytes hold four characters and the closing zero. The return value counts the characters
    // copied, without the zero.
    EXPECT_EQ(GetWindowText(hwnd, small, sizeof small), 4);
    EXPECT_STREQ(small, "Tunn");
}

TEST_F(Lifecycle, AbsurdSizesAndPositionsAreBounded) {
    HWND hwnd = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000000, 1000000);
    ASSERT_NE(hwnd, nullptr);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_LE(r.right - r.left, 2 * GetSystemMetrics(SM_CXSCREEN));
    // With x and width both at the largest int, adding them would overflow, so the values have to
    // be limited before the right edge is worked out. A wrapped edge would fail the check that
    // right is greater than left.
    SetWindowPos(hwnd, nullptr, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, SWP_NOZORDER);
    GetWindowRect(hwnd, &r);
    EXPECT_GT(r.right, r.left);
    EXPECT_LE(r.bottom - r.top, 2 * GetSystemMetrics(SM_CYSCREEN));
    pump();
    // Draws the screen with the window in this extreme place, so the limits have to hold for
    // composing too.
    host::ComposeScreen();
}

TEST_F(Lifecycle, CloseDestroysByDefault) {
    HWND hwnd = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    PostMessage(hwnd, WM_CLOSE, 0, 0);
    // The handler answers nothing, so the posted WM_CLOSE gets the default treatment, which
    // destroys the window.
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace win::testing
