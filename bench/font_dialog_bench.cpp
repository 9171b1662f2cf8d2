// Opening the font dialog with every installed family listed: ChooseFont
// from the call until the dialog is up and painted (UpdateWindow), then
// cancelled. The family count is printed; the headless host is used, so
// showing frames on a display is left out.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/commdlg/choose_font.h"
#include "platform/controls/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/font_families.h"
#include "platform/user/user.h"

namespace {

using namespace win;

constexpr UINT kCloseTimer = 1;

// A zero-delay timer fires once the modal loop is idle: the dialog is up.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        KillTimer(hwnd, kCloseTimer);
        HWND dialog = GetActiveWindow();
        UpdateWindow(dialog);
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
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

void BM_OpenFontDialog(benchmark::State& state) {
    HWND owner = MakeOwner();
    LOGFONT font;
    font.lfHeight = -17;
    font.lfWeight = FW_NORMAL;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "System");
    const std::size_t families = gdi::FontFamilyNames().size();
    for (auto _ : state) {
        CHOOSEFONT record;
        record.hwndOwner = owner;
        record.lpLogFont = &font;
        record.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
        SetTimer(owner, kCloseTimer, 0, nullptr);
        benchmark::DoNotOptimize(ChooseFont(&record));
    }
    state.counters["families"] = static_cast<double>(families);
    DestroyWindow(owner);
}
BENCHMARK(BM_OpenFontDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
