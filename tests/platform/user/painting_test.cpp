// Invalidation, WM_PAINT and erasing, ScrollWindow.
#include "platform/gdi/gdi.h"
#include "tests/platform/user/user_test_support.h"

namespace win::testing {
namespace {

// Composed screen pixels read as 0xRRGGBB, whereas RGB() keeps red in its low byte. The tests
// therefore draw with RGB(255, 0, 0) and compare with kRed, 0xFF0000.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

class Painting : public UserTest {
  protected:
    // A borderless pop-up at (100, 100): client and screen differ by that offset.
    HWND popup() {
        HWND hwnd = makeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
        // Creation and the first paint leave messages behind. They are drained before the log is
        // cleared, so the counts in each test begin at zero with no update pending.
        pump();
        clearLog();
        return hwnd;
    }

    // Pumps with a handler that paints hwnd itself, and returns one rcPaint for each WM_PAINT it
    // got. Everything else, WM_ERASEBKGND included, goes on to DefWindowProc. BeginPaint is what
    // validates the window: without it the WM_PAINT would come back until pump() reached its
    // limit.
    std::vector<RECT> paintRects(HWND hwnd) {
        std::vector<RECT> rects;
        handler() = [&rects, hwnd](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (h != hwnd || message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(h, &ps);
            rects.push_back(ps.rcPaint);
            EndPaint(h, &ps);
            return 0;
        };
        pump();
        // The handler is static and holds a reference to the local vector, so it has to go before
        // this function returns.
        handler() = nullptr;
        return rects;
    }
};

TEST_F(Painting, OnePaintForTheUnionOfInvalidatedRectangles) {
    HWND hwnd = popup();
    RECT a{10, 10, 20, 20};
    RECT b{50, 30, 60, 90};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    std::vector<RECT> rects = paintRects(hwnd);
    ASSERT_EQ(rects.size(), 1u);
    // The bounding box of both: left and top 10 come from a, right 60 and bottom 90 from b.
    RECT expected{10, 10, 60, 90};
    EXPECT_TRUE(EqualRect(&rects[0], &expected));
    EXPECT_EQ(count(hwnd, WM_ERASEBKGND), 0) << "erase only when asked";
}

TEST_F(Painting, EraseWhenAskedFillsWithTheClassBrush) {
    HWND hwnd = popup();
    HDC dc = GetDC(hwnd);
    // Painted straight through a DC, with nothing invalidated, so that a later erase to white
    // shows up against the red.
    RECT all{0, 0, 200, 150};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(hwnd, dc);
    ASSERT_EQ(screenPixel(150, 150), kRed);
    RECT part{0, 0, 20, 20};
    // The same area is invalidated without and then with an erase. One request with TRUE is enough
    // to make the whole pending update erase, and it does so once.
    InvalidateRect(hwnd, &part, FALSE);
    InvalidateRect(hwnd, &part, TRUE);
    paintRects(hwnd);
    EXPECT_EQ(count(hwnd, WM_ERASEBKGND), 1);
    // Screen (105, 105) is client (5, 5), inside the 20 x 20 update; (150, 150) is client (50,
    // 50), outside it. The white comes from the class brush that SetUp registers.
    EXPECT_EQ(screenPixel(105, 105), kWhite) << "erased inside the update rectangle";
    EXPECT_EQ(screenPixel(150, 150), kRed) << "untouched outside it";
}

TEST_F(Painting, PaintWaitsUntilThePostedMessagesAreDone) {
    HWND hwnd = popup();
    // Invalidated before anything is posted, so the expected order can't simply be the order of
    // the calls.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER, 0, 0);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    pump();
    std::vector<UINT> order;
    for (UINT m : sequence(hwnd)) {
        if (m == WM_PAINT || m == WM_USER || m == WM_USER + 1)
            order.push_back(m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT}));
}

TEST_F(Painting, ValidateAndGetUpdateRect) {
    HWND hwnd = popup();
    RECT r;
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    RECT band{0, 0, 200, 40};
    InvalidateRect(hwnd, &band, FALSE);
    RECT top{0, 0, 200, 10};
    ValidateRect(hwnd, &top);
    ASSERT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    // The band covers y 0..40 and validating y 0..10 cuts off its top. The cut spans the full
    // width, so what remains is again one rectangle, y 10..40.
    RECT expected{0, 10, 200, 40};
    EXPECT_TRUE(EqualRect(&r, &expected));
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    // A filtered peek shows that no WM_PAINT is made up for a window whose update region is empty.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(Painting, UpdateWindowPaintsAtOnceWithoutTheQueue) {
    HWND hwnd = popup();
    InvalidateRect(hwnd, nullptr, FALSE);
    // No pump here: the procedure has to be called before UpdateWindow returns. DefWindowProc then
    // validates the window, which is why the peek below finds nothing.
    UpdateWindow(hwnd);
    EXPECT_EQ(count(hwnd, WM_PAINT), 1);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Painting, InvalidatingAParentRepaintsTheChildrenUnderIt) {
    HWND parent = popup();
    HWND child = makeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, parent);
    HWND elsewhere = makeWindow(WS_CHILD | WS_VISIBLE, 150, 100, 30, 30, parent);
    pump();
    clearLog();
    // The corner reaches to (20, 20) and overlaps the first child, which starts at (10, 10). The
    // second starts at (150, 100) and must stay quiet.
    RECT corner{0, 0, 20, 20};
    InvalidateRect(parent, &corner, TRUE);
    pump();
    EXPECT_EQ(count(parent, WM_PAINT), 1);
    EXPECT_EQ(count(child, WM_PAINT), 1);
    EXPECT_EQ(count(elsewhere, WM_PAINT), 0);
    std::vector<UINT> all;
    // sequence() filters by one window, so the order between two windows is read from the shared
    // log: 0 stands for the parent, 1 for another window.
    for (const Logged& m : log()) {
        if (m.message == WM_PAINT)
            all.push_back(m.hwnd == parent ? 0 : 1);
    }
    EXPECT_EQ(all, (std::vector<UINT>{0, 1})) << "the parent paints first, its child over it";
}

TEST_F(Painting, AChildsFrameIsDrawnAgainOverItsParentsErase) {
    HWND parent = popup();
    makeWindow(WS_CHILD | WS_BORDER | WS_VISIBLE, 20, 20, 60, 40, parent);
    pump();
    // The child's left edge is at screen x 100 + 20 = 120, and y 130 falls within its height,
    // 120..160.
    ASSERT_EQ(screenPixel(120, 130), 0x000000u) << "the child's left border";
    // The parent lacks WS_CLIPCHILDREN, so its white erase may run over the child. The border
    // pixel stays black only if the child's frame is drawn again afterwards.
    InvalidateRect(parent, nullptr, TRUE);
    pump();
    EXPECT_EQ(screenPixel(120, 130), 0x000000u);
}

TEST_F(Painting, AnOwnDCKeepsWhatWasSelectedIntoIt) {
    WNDCLASS wc;
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "OwnDC";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindow("OwnDC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                             nullptr, nullptr);
    // The colour is set before the DC is released. An ordinary DC would come back with default
    // attributes, but this class must hand out the same handle with the colour still in it, from
    // BeginPaint too.
    HDC first = GetDC(hwnd);
    SetTextColor(first, RGB(1, 2, 3));
    ReleaseDC(hwnd, first);
    PAINTSTRUCT ps;
    InvalidateRect(hwnd, nullptr, FALSE);
    HDC painting = BeginPaint(hwnd, &ps);
    EXPECT_EQ(painting, first);
    EXPECT_EQ(GetTextColor(painting), RGB(1, 2, 3));
    EndPaint(hwnd, &ps);
    // The window goes first, since a class can't be unregistered while a window of it exists.
    // TearDown doesn't know this class.
    DestroyWindow(hwnd);
    UnregisterClass("OwnDC", nullptr);
}

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesOnlyTheExposedStrip) {
    HWND hwnd = popup();
    HDC dc = GetDC(hwnd);
    RECT row{0, 40, 200, 50};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &row, red);
    DeleteObject(red);
    ReleaseDC(hwnd, dc);

    struct Case {
        int dx, dy;
        RECT exposed;
        int redY;
    };
    // The second case starts from what the first left, so their order matters. The red row at y
    // 40..50 moves up 30 to 10..20 and exposes the bottom 30 lines; then it moves down 20 to
    // 30..40 and exposes the top 20.
    for (Case c : {Case{0, -30, {0, 120, 200, 150}, 10}, Case{0, 20, {0, 0, 200, 20}, 30}}) {
        ScrollWindow(hwnd, c.dx, c.dy, nullptr, nullptr);
        RECT update;
        ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
        EXPECT_TRUE(EqualRect(&update, &c.exposed))
            << update.left << "," << update.top << "," << update.right << "," << update.bottom;
        // Five lines into the ten-line row: for the first case, screen y 100 + 10 + 5 = 115.
        EXPECT_EQ(screenPixel(150, 100 + c.redY + 5), kRed);
        // Without this the next case would find both strips in its update rectangle.
        ValidateRect(hwnd, nullptr);
    }
}

TEST_F(Painting, BeginPaintOnAMinimisedWindowErasesTheIconArea) {
    HWND hwnd = makeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
    pump();
    bool iconicInPaint = false;
    handler() = [&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        iconicInPaint = IsIconic(h);
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        RECT icon{0, 0, 32, 32};
        EXPECT_TRUE(EqualRect(&ps.rcPaint, &icon));
        EndPaint(h, &ps);
        return 0;
    };
    ShowWindow(hwnd, SW_SHOWMINIMIZED);
    clearLog();
    pump();
    // Also proves that the handler ran; otherwise the rectangle check inside it would pass by
    // never being reached.
    EXPECT_TRUE(iconicInPaint);
    EXPECT_EQ(count(hwnd, WM_ICONERASEBKGND), 1);
    EXPECT_EQ(count(hwnd, WM_ERASEBKGND), 0);
}

}  // namespace
}  // namespace win::testing
