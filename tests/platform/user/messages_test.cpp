// Creation, sending, posting and retrieval order.
#include <algorithm>

#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

class Messages : public UserTest {};

// Creation must be finished when CreateWindow returns: WM_NCCREATE first, then WM_CREATE, whose
// lParam leads to the caller's own pointer.
TEST_F(Messages, CreateDeliversNcCreateThenCreateInsideTheCallWithTheCreateParams) {
    int marker = 42;
    void* seen = nullptr;
    handler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_CREATE) {
            seen = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
        }
        return std::nullopt;
    };
    HWND hwnd = CreateWindow("Recorder", "Title", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr,
                             nullptr, nullptr, &marker);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(seen, &marker);
    // Nothing was pumped: whatever the log holds came inside CreateWindow.
    std::vector<UINT> order = sequence(hwnd);
    auto nc = std::find(order.begin(), order.end(), WM_NCCREATE);
    auto create = std::find(order.begin(), order.end(), WM_CREATE);
    // Both must be found before they are compared, because a missing message would give the end
    // position and make the order check meaningless.
    ASSERT_NE(nc, order.end());
    ASSERT_NE(create, order.end());
    EXPECT_LT(nc, create);
    char title[16];
    EXPECT_EQ(GetWindowText(hwnd, title, sizeof title), 5);
    EXPECT_STREQ(title, "Title");
}

TEST_F(Messages, CreateFailsWhenCreateOrNcCreateRefuses) {
    struct Case {
        UINT message;
        LRESULT answer;
    };
    // The two messages refuse in different ways: WM_CREATE with -1, WM_NCCREATE with FALSE.
    for (Case c : {Case{WM_CREATE, -1}, Case{WM_NCCREATE, FALSE}}) {
        clearLog();
        HWND seen = nullptr;
        handler() = [&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == c.message) {
                // CreateWindow returns null here, so the procedure is the one place where the
                // handle of the failed window can be caught.
                seen = h;
                return c.answer;
            }
            return std::nullopt;
        };
        EXPECT_EQ(makeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100), nullptr);
        ASSERT_NE(seen, nullptr);
        EXPECT_FALSE(IsWindow(seen));
        // A window refused half-way still gets its last message, exactly once, so a program that
        // frees its data there neither leaks nor frees twice.
        EXPECT_EQ(count(seen, WM_NCDESTROY), 1) << "message " << c.message;
    }
}

TEST_F(Messages, UnknownClassOrChildWithoutParentIsRefused) {
    EXPECT_EQ(
        CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // WS_CHILD needs a parent, so a null one makes creation fail.
    EXPECT_EQ(makeWindow(WS_CHILD, 0, 0, 10, 10, nullptr), nullptr);
}

TEST_F(Messages, SendIsHandledBeforeItReturnsAndMayReenterTheProcedure) {
    HWND hwnd = makeWindow(WS_POPUP, 0, 0, 50, 50);
    int depth = 0;
    int deepest = 0;
    handler() = [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        ++depth;
        deepest = std::max(deepest, depth);
        // Sends to itself with one less until wParam reaches 0. Starting at 4 gives the nested
        // calls 4, 3, 2, 1, 0: five levels deep. Each adds 1 to the inner result, so the outermost
        // returns 5.
        LRESULT inner = wParam > 0 ? SendMessage(h, WM_USER, wParam - 1, 0) : 0;
        --depth;
        return inner + 1;
    };
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 4, 0), 5);
    EXPECT_EQ(deepest, 5);
}

TEST_F(Messages, PostedMessagesArriveInOrderBeforePaintAndQuitAfterThem) {
    HWND hwnd = makeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    pump();
    clearLog();
    InvalidateRect(hwnd, nullptr, FALSE);
    // Both the repaint and the quit are asked for before the posts, yet must come after them. The
    // order of the requests does not decide.
    PostQuitMessage(7);
    for (UINT i = 0; i < 3; ++i)
        PostMessage(hwnd, WM_USER + i, i, 0);
    MSG msg;
    std::vector<UINT> got;
    // GetMessage returns 0 for WM_QUIT, which ends the loop with that message still in msg and its
    // exit code 7 in wParam.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        got.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2}))
        << "WM_QUIT comes after the posted messages and before WM_PAINT";
    // The quit was used up by the loop, so the queue goes on working and the repaint that was held
    // back comes out now.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
}

TEST_F(Messages, PeekWithoutRemoveLeavesTheMessageAndFiltersSelect) {
    HWND a = makeWindow(WS_POPUP, 0, 0, 10, 10);
    HWND b = makeWindow(WS_POPUP, 0, 0, 10, 10);
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(b, WM_USER + 5, 2, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, a);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, a) << "PM_NOREMOVE left it first in line";
    // Takes the message for b although the one for a is ahead of it.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5u);
    // What is left is WM_USER for a, just below this range, so nothing matches and it stays
    // queued.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER + 1, WM_USER + 10, PM_REMOVE));
    // The same number as both ends of the range selects exactly that message.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, PostToAStaleWindowFailsAndItsQueuedMessagesAreDropped) {
    HWND hwnd = makeWindow(WS_POPUP, 0, 0, 10, 10);
    PostMessage(hwnd, WM_USER, 0, 0);
    DestroyWindow(hwnd);
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // GetMessage reports a bad window with -1, not 0. A loop that tests only for non-zero would
    // take it for a message.
    EXPECT_EQ(GetMessage(&msg, hwnd, 0, 0), -1) << "rather than wait for ever";
    EXPECT_FALSE(PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE));
}

TEST_F(Messages, RegisteredMessagesShareANumberByNameIgnoringCase) {
    UINT help = RegisterWindowMessage("commdlg_help");
    // Registered messages are numbered from 0xC000 up, clear of the WM_USER range that programs
    // number themselves.
    EXPECT_GE(help, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("COMMDLG_HELP"), help);
    EXPECT_NE(RegisterWindowMessage("something else"), help);
    // An empty name is refused, and 0 is the failure value.
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(Messages, TimerFiresOnceWhenDueAndOnlyWhenNothingElseWaits) {
    HWND hwnd = makeWindow(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(SetTimer(hwnd, 9, 100, nullptr), 0u);
    DWORD start = GetTickCount();
    // Lets three intervals of 100 ms go by without fetching a message, so the timer is long
    // overdue when the queue is read.
    while (GetTickCount() - start < 350) {
    }
    // Posted after the timer came due, and still delivered first: a timer message waits until no
    // posted one is left.
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        << "many elapsed intervals still make one WM_TIMER";
    EXPECT_TRUE(KillTimer(hwnd, 9));
    // The second call finds no such timer any more and says so.
    EXPECT_FALSE(KillTimer(hwnd, 9));
}

TEST_F(Messages, GetMessageWaitsForTheNextTimer) {
    HWND hwnd = makeWindow(WS_POPUP, 0, 0, 10, 10);
    SetTimer(hwnd, 1, 30, nullptr);
    DWORD start = GetTickCount();
    MSG msg;
    // Nothing is queued, so the call has to sleep until the timer is due and then return it,
    // instead of waiting for a post.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    // The timer is set to 30 ms, and 25 leaves some room for the coarseness of the tick count.
    EXPECT_GE(GetTickCount() - start, 25u);
    KillTimer(hwnd, 1);
}

}  // namespace
}  // namespace win::testing
