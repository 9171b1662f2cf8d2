// Opening the font dialog with every installed family listed: ChooseFont
// from the call until the dialog and its controls are painted, then
// cancelled. The family count is printed, and the first open of the process
// (first_open_ms), which also loads Fontconfig's configuration and font list.
// No host window is opened, so showing frames on a display is left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "platform/commdlg/choose_font.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/font_families.h"
#include "platform/user/user.h"

namespace {

using namespace win;

constexpr UINT kCloseTimer = 1;

// A zero-delay timer comes after every pending WM_PAINT: the dialog is up
// and painted.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        KillTimer(hwnd, kCloseTimer);
        SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeOwner() {
    controls::RegisterControlClasses();
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "FontDialogBenchOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("FontDialogBenchOwner", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                              nullptr, nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOWNORMAL);
    return owner;
}

BOOL OpenAndCancel(HWND owner, LOGFONT& font) {
    CHOOSEFONT record;
    record.hwndOwner = owner;
    record.lpLogFont = &font;
    record.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    SetTimer(owner, kCloseTimer, 0, nullptr);
    return ChooseFont(&record);
}

void BM_OpenFontDialog(benchmark::State& state) {
    HWND owner = MakeOwner();
    LOGFONT font;
    font.lfHeight = -17;
    font.lfWeight = FW_NORMAL;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "System");
    static const double firstOpenMs = [&] {
        const auto start = std::chrono::steady_clock::now();
        OpenAndCancel(owner, font);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenAndCancel(owner, font));
    state.counters["families"] = static_cast<double>(gdi::FontFamilyNames().size());
    state.counters["first_open_ms"] = firstOpenMs;
    DestroyWindow(owner);
}
BENCHMARK(BM_OpenFontDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
