// The list box at the sizes a long Gopher menu or association list reaches:
// filling 100,000 entries, adding to a full list that redraws, and jumping
// from one end to the other with a repaint of the visible rows.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace {

using namespace win;

constexpr int kEntries = 100000;

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeHost() {
    // The benchmark library may call a benchmark function several times, and a class name can be
    // registered only once, so a static holds the result of the first attempt for later calls.
    static const bool registered = [] {
        controls::RegisterControlClasses();
        WNDCLASS wc;
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = "ListBoxBenchHost";
        return RegisterClass(&wc) != 0;
    }();
    if (!registered)
        return nullptr;
    HWND host = CreateWindow("ListBoxBenchHost", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                             nullptr, nullptr, nullptr, nullptr);
    ShowWindow(host, SW_SHOWNORMAL);
    return host;
}

// Without LBS_SORT in the style, LB_ADDSTRING appends at the end, so filling involves no search
// for a sorted position.
HWND MakeList(HWND host) {
    return CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY,
                        10, 10, 400, 400, host, nullptr, nullptr, nullptr);
}

void Fill(HWND list, int count) {
    // Redrawing is off while the entries go in, so filling measures the adding and not a repaint
    // for each entry.
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < count; ++i) {
        const std::string text = "0Directory entry number " + std::to_string(i);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
}

void BM_FillHundredThousand(benchmark::State& state) {
    HWND host = MakeHost();
    HWND list = MakeList(host);
    for (auto _ : state) {
        Fill(list, kEntries);
        // Emptying the list is left out of the time, but it has to happen, or each pass would add
        // its 100,000 entries to those of the last.
        state.PauseTiming();
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    DestroyWindow(host);
}
BENCHMARK(BM_FillHundredThousand)->Unit(benchmark::kMillisecond);

void BM_AddToAFullListThatRedraws(benchmark::State& state) {
    HWND host = MakeHost();
    HWND list = MakeList(host);
    Fill(list, kEntries);
    for (auto _ : state) {
        // The list is not trimmed between passes, so it grows by one each time: after 1,000 passes
        // it holds 101,000 entries.
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1One more entry"));
        // Carries out any repaint the new entry caused within the same pass, instead of leaving it
        // pending outside the measurement.
        UpdateWindow(list);
    }
    state.SetItemsProcessed(state.iterations());
    DestroyWindow(host);
}
BENCHMARK(BM_AddToAFullListThatRedraws);

void BM_JumpToTheEndAndRepaint(benchmark::State& state) {
    HWND host = MakeHost();
    HWND list = MakeList(host);
    Fill(list, kEntries);
    SetFocus(list);
    bool atEnd = false;
    for (auto _ : state) {
        // The keys alternate, starting with End because the list opens at the top. Sending the
        // same key twice would leave the second pass with no distance to cover.
        SendMessage(list, WM_KEYDOWN, atEnd ? VK_HOME : VK_END, 0);
        UpdateWindow(list);
        atEnd = !atEnd;
    }
    state.SetItemsProcessed(state.iterations());
    // The list is a child of the host and is destroyed with it.
    DestroyWindow(host);
}
BENCHMARK(BM_JumpToTheEndAndRepaint);

}  // namespace

BENCHMARK_MAIN();
