/*
 * Runs a blocking modal call on the calling thread while a driver script works its dialog, then
 * ends dialogs the script left open so that the call can return. It also makes the owner window
 * for such dialogs.
 */
#include "tests/platform/automation/modal_beside_script.h"

#include <cstdint>

#include "platform/automation/window_query.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"

namespace win::automation::testing {
namespace {

const HINSTANCE kInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10001});

void EndEveryDialog() {
    // EndDialog refuses what is not a dialog, so the owner stays.
    for (HWND w : VisibleTopLevelWindows())
        EndDialog(w, kRescued);
}

}  // namespace

HWND MakeOwnerWindow(const char* className, WNDPROC proc, const char* caption, int x, int y,
                     int width, int height) {
    WNDCLASS wc;
    // A class outlives its windows, so a later call finds it registered. It then keeps its first
    // window procedure, and the proc passed in is ignored.
    if (!GetClassInfo(nullptr, className, &wc)) {
        wc = WNDCLASS{};
        wc.lpfnWndProc = proc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(std::uintptr_t{COLOR_WINDOW + 1});
        wc.lpszClassName = className;
        if (!RegisterClass(&wc))
            return nullptr;
    }
    HWND owner = CreateWindow(className, caption, WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr,
                              nullptr, kInstance, nullptr);
    if (owner) {
        ShowWindow(owner, SW_SHOWNORMAL);
        UpdateWindow(owner);
    }
    return owner;
}

int RunModalBeside(presenter::HeadlessHost& host, const std::function<int()>& modal,
                   Driver::ScriptBody script, int rescuePasses) {
    Driver driver(host);
    driver.start([script, rescuePasses](Driver& d) {
        script(d);
        // The passes belong to the driver's script and not after modal(), which cannot return
        // while its dialog is open.
        for (int pass = 0; pass < rescuePasses; ++pass)
            d.run(EndEveryDialog);
    });
    const int result = modal();
    driver.finish();
    return result;
}

}  // namespace win::automation::testing
