// Opening a pop-up that holds many entries (a long Bookmarks or Recent list):
// laying it out, and painting the screenful shown after scrolling to its end.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_painter.h"
#include "platform/menus/menus.h"

namespace {

// Ids run from 4 upwards, so 100,000 entries reach 100,003, which no longer fits 16 bits. The
// caller owns the popup and must destroy it.
win::HMENU MakePopup(int entries) {
    win::HMENU popup = win::CreatePopupMenu();
    for (int i = 0; i < entries; ++i) {
        std::string text = "Gopher server number " + std::to_string(i);
        win::AppendMenu(popup, win::MF_STRING, static_cast<win::UINT_PTR>(4 + i), text.c_str());
    }
    return popup;
}

void LayoutLongPopup(benchmark::State& state) {
    win::HMENU popup = MakePopup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        win::menus::PopupLayout layout = win::menus::LayoutPopup(popup);
        benchmark::DoNotOptimize(layout.contentHeight);
    }
    // Counts entries rather than layouts, so the rate reported for 1,000 entries can be compared
    // with that for 100,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    win::DestroyMenu(popup);
}
BENCHMARK(LayoutLongPopup)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void PaintScreenfulAtTheEnd(benchmark::State& state) {
    win::HMENU popup = MakePopup(static_cast<int>(state.range(0)));
    win::menus::PopupView view;
    view.menu = popup;
    view.layout = win::menus::LayoutPopup(popup);
    view.scrollable = true;
    view.visibleHeight = 700;
    // Puts the last 700 pixels of the content in view. The content must be taller than that, or
    // the offset turns negative; the one size registered here, 100,000 entries, is far beyond it.
    view.scroll = view.layout.contentHeight - view.visibleHeight;
    // Indexes count from zero, so the selection falls on the last entry, inside the visible part.
    view.selected = static_cast<int>(state.range(0)) - 1;
    win::Surface surface(view.layout.width, 740);
    win::HDC dc =
        win::gdi::CreateSurfaceDC(&surface, {0, 0}, {0, 0, surface.width, surface.height});
    for (auto _ : state)
        win::menus::PaintPopup(dc, view, surface.height);
    win::gdi::DestroySurfaceDC(dc);
    win::DestroyMenu(popup);
}
BENCHMARK(PaintScreenfulAtTheEnd)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
