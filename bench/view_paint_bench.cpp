// The directory view at the end of a 100,000-item menu: one full repaint,
// Page Down, a line down, End, Home and the thumb at the bottom, each with the
// paint it causes and the composition of the screen that shows it. The
// "FromHead" variant forgets what the view knows of the list (its place, its
// length, its tail) before every repaint: the cost of walking the list from
// its first item on every paint.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/engine_state.h"
#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"
#include "platform/base/host.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/tunnelix_resources.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

constexpr int kItems = 100'000;
const win::HINSTANCE kInstance = reinterpret_cast<win::HINSTANCE>(std::uintptr_t{0x10});

win::LRESULT MainProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
        case win::WM_PAINT: {
            win::PAINTSTRUCT ps;
            win::HDC dc = win::BeginPaint(hwnd, &ps);
            PaintClientArea(hwnd, dc);
            win::EndPaint(hwnd, &ps);
            return 0;
        }
        case win::WM_ERASEBKGND:
            return ViewEraseBackground(hwnd, wParam, lParam);
        case win::WM_KEYDOWN:
            ViewKeyDown(hwnd, wParam);
            return 0;
        case win::WM_VSCROLL:
            ViewScroll(hwnd, wParam, lParam);
            return 0;
        case win::WM_LBUTTONDOWN:
        case win::WM_RBUTTONDOWN:
            ViewMouseDown(hwnd, lParam);
            return 0;
        default:
            return win::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A 640x480 main window showing a page of kItems directory entries.
struct LongMenu {
    LongMenu() {
        RegisterTunnelixResources();
        win::WNDCLASS wc;
        wc.lpfnWndProc = MainProc;
        wc.hInstance = kInstance;
        wc.hbrBackground =
            reinterpret_cast<win::HBRUSH>(static_cast<std::uintptr_t>(win::COLOR_WINDOW + 1));
        wc.lpszClassName = "ViewBenchMain";
        win::RegisterClass(&wc);
        win::LOGFONT font;
        std::strcpy(font.lfFaceName, "System");
        font.lfHeight = -17;
        font.lfWeight = 400;
        Settings.ViewFont = win::CreateFontIndirect(&font);
        Shell.StatusBarHeight = 42;
        Shell.MainWindow = win::CreateWindow("ViewBenchMain", "Bench", win::WS_OVERLAPPEDWINDOW, 0,
                                             0, 640, 480, nullptr, nullptr, kInstance, nullptr);
        win::ShowWindow(Shell.MainWindow, win::SW_SHOWNORMAL);

        auto* page = new DirectoryPage;
        page->display = "A hundred thousand entries";
        page->host = "gopher.test";
        page->itemCount = kItems;
        GopherItem* last = nullptr;
        for (int i = 0; i < kItems; ++i) {
            const std::string number = std::to_string(i);
            std::string display = "Entry number ";
            display += number;
            std::string selector = "/";
            selector += number;
            GopherItem* item = NewGopherItem(i, display, selector, "gopher.test");
            item->type = i % 3 ? '0' : '1';
            item->previous = last;
            (last ? last->next : Engine.CurrentItems) = item;
            last = item;
        }
        Engine.CurrentPage = Engine.FirstPage = page;
        Shell.PageShown = 1;
        repaint();
    }
    ~LongMenu() {
        win::DestroyWindow(Shell.MainWindow);
        ReleaseItemList(Engine.CurrentItems);
        ReleasePageChain(Engine.FirstPage);
        Engine = EngineState{};
        ReleaseViewIcons();
        win::DeleteObject(Settings.ViewFont);
    }

    // Each step ends with the screen composed, as the frame a user sees.
    static void repaint() {
        win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
        win::UpdateWindow(Shell.MainWindow);
        win::host::ComposeScreen();
    }
    static void key(win::UINT vk) {
        win::SendMessage(Shell.MainWindow, win::WM_KEYDOWN, vk, 0);
        win::UpdateWindow(Shell.MainWindow);
        win::host::ComposeScreen();
    }
    static int maximum() {
        int low = 0;
        int high = 0;
        win::GetScrollRange(Shell.MainWindow, win::SB_VERT, &low, &high);
        return high;
    }
};

LongMenu& Menu() {
    static LongMenu menu;
    return menu;
}

void FullRepaintAtTheEnd(benchmark::State& state) {
    Menu();
    LongMenu::key(win::VK_END);
    for (auto _ : state)
        LongMenu::repaint();
}
BENCHMARK(FullRepaintAtTheEnd)->Unit(benchmark::kMicrosecond);

void FullRepaintAtTheEndFromHead(benchmark::State& state) {
    Menu();
    LongMenu::key(win::VK_END);
    for (auto _ : state) {
        View.CursorList = nullptr;
        View.CountedList = nullptr;
        LongMenu::repaint();
    }
}
BENCHMARK(FullRepaintAtTheEndFromHead)->Unit(benchmark::kMicrosecond);

// Page Down a screenful before the end, back up again outside the timing.
void PageDownNearTheEnd(benchmark::State& state) {
    Menu();
    LongMenu::key(win::VK_END);
    for (auto _ : state) {
        state.PauseTiming();
        LongMenu::key(win::VK_PRIOR);
        LongMenu::key(win::VK_PRIOR);
        state.ResumeTiming();
        LongMenu::key(win::VK_NEXT);
    }
}
BENCHMARK(PageDownNearTheEnd)->Unit(benchmark::kMicrosecond);

// One row down: the pixels move and only the exposed row is painted.
void LineDownNearTheEnd(benchmark::State& state) {
    Menu();
    LongMenu::key(win::VK_END);
    for (auto _ : state) {
        state.PauseTiming();
        win::SendMessage(Shell.MainWindow, win::WM_VSCROLL, win::SB_LINEUP, 0);
        win::UpdateWindow(Shell.MainWindow);
        state.ResumeTiming();
        win::SendMessage(Shell.MainWindow, win::WM_VSCROLL, win::SB_LINEDOWN, 0);
        win::UpdateWindow(Shell.MainWindow);
    }
}
BENCHMARK(LineDownNearTheEnd)->Unit(benchmark::kMicrosecond);

void EndThenHome(benchmark::State& state) {
    Menu();
    for (auto _ : state) {
        LongMenu::key(win::VK_END);
        LongMenu::key(win::VK_HOME);
    }
}
BENCHMARK(EndThenHome)->Unit(benchmark::kMicrosecond);

void ThumbToTheBottomAndBack(benchmark::State& state) {
    Menu();
    const int bottom = LongMenu::maximum();
    for (auto _ : state) {
        for (const int position : {bottom, 0}) {
            win::SendMessage(Shell.MainWindow, win::WM_VSCROLL, win::SB_THUMBTRACK,
                             win::MAKESCROLLLPARAM(position, 0));
            win::UpdateWindow(Shell.MainWindow);
            win::host::ComposeScreen();
        }
    }
}
BENCHMARK(ThumbToTheBottomAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
