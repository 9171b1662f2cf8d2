// Baselines for painting: TextOut of a typical directory row (the list font,
// a display string of forty-odd characters, opaque), its measuring, and
// FillRect of a row and of a whole 640x480 client area.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"

namespace {

using namespace win;

constexpr const char* kRow = "Gopher+ servers and their documentation (updated)";

// A DC that draws into memory, so no window or display is involved. The surface is declared before
// the DC because the DC's initializer takes its address, and the destructor's body ends the DC
// while the surface still exists.
struct Window640 {
    Surface surface{640, 480, 0xFFFFFF};
    HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, 640, 480});
    HFONT font = nullptr;
    explicit Window640(const char* face = "System", int height = -17) {
        LOGFONT f;
        f.lfHeight = height;
        f.lfWeight = FW_NORMAL;
        std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
        font = CreateFontIndirect(&f);
        SelectObject(dc, font);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    ~Window640() {
        // The stock font goes back in first, because a font must not be deleted while it is
        // selected into a DC.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        gdi::DestroySurfaceDC(dc);
    }
};

void BM_TextOutListRow(benchmark::State& state) {
    Window640 w;
    int length = static_cast<int>(std::strlen(kRow));
    int y = 0;
    for (auto _ : state) {
        TextOut(w.dc, 56, y, kRow, length);
        // The row moves down the surface from pass to pass: 0, 34 and so on to 408, then 442 % 440
        // = 2. The start never exceeds 438, so a 34-pixel row ends by 472 and is not cut off at
        // the bottom.
        y = (y + 34) % 440;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextOutListRow);

void BM_TextOutStatusText(benchmark::State& state) {
    Window640 w("Times", -14);
    SetBkColor(w.dc, GetSysColor(COLOR_BTNFACE));
    const char* text = "Receiving Data . . .  1234567 bytes";
    int length = static_cast<int>(std::strlen(text));
    for (auto _ : state)
        TextOut(w.dc, 14, 9, text, length);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextOutStatusText);

void BM_GetTextExtentListRow(benchmark::State& state) {
    Window640 w;
    int length = static_cast<int>(std::strlen(kRow));
    // The measured extent is handed to DoNotOptimize so that the call cannot be dropped as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(w.dc, kRow, length));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetTextExtentListRow);

// A screenful of the list: 13 rows of 34 pixels, each erased and drawn.
void BM_PaintScreenfulOfRows(benchmark::State& state) {
    Window640 w;
    int length = static_cast<int>(std::strlen(kRow));
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    for (auto _ : state) {
        RECT all{0, 0, 640, 480};
        FillRect(w.dc, &all, window);
        // The last of the 13 rows starts at 17 + 12 * 34 = 425 and ends at 459, inside the 480
        // pixels.
        for (int row = 0; row < 13; ++row)
            TextOut(w.dc, 56, 17 + row * 34, kRow, length);
    }
    DeleteObject(window);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintScreenfulOfRows);

void BM_FillRect(benchmark::State& state) {
    Window640 w;
    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    // The arguments are the width and height, which serve as right and bottom because the
    // rectangle starts at 0,0.
    RECT r{0, 0, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    for (auto _ : state)
        FillRect(w.dc, &r, brush);
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations());
    // Counted at four bytes a pixel: the 640x34 row is 87,040 bytes a pass, the whole client area
    // 1,228,800.
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1) * 4);
}
BENCHMARK(BM_FillRect)->Args({640, 34})->Args({640, 480});

}  // namespace

BENCHMARK_MAIN();
