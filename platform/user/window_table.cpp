#include "platform/user/window_table.h"

#include "platform/base/handle_table.h"

namespace win::user {
namespace {

struct WindowTable {
    PointerHandleTable<Window, HWND> windows;
    HWND desktop = nullptr;
    Window* desktopRecord = nullptr;
};

std::unique_ptr<Window> makeDesktop() {
    auto desktop = std::make_unique<Window>();
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->proc = DefWindowProc;
    desktop->rect = {0, 0, 1024, 768};
    desktop->client = desktop->rect;
    desktop->frameDirty = false;
    return desktop;
}

// The desktop takes the first slot when the table is first used.
WindowTable& table() {
    static WindowTable instance;
    if (!instance.desktop) {
        auto desktop = makeDesktop();
        instance.desktopRecord = desktop.get();
        instance.desktop = instance.windows.add(std::move(desktop));
        instance.desktopRecord->handle = instance.desktop;
    }
    return instance;
}

}  // namespace

HWND AllocateWindow(std::unique_ptr<Window> window) {
    Window* record = window.get();
    const HWND handle = table().windows.add(std::move(window));
    if (handle)
        record->handle = handle;
    return handle;
}

Window* FindWindowRecord(HWND hwnd) {
    return table().windows.find(hwnd);
}

void FreeWindow(HWND hwnd) {
    WindowTable& t = table();
    if (hwnd != t.desktop)
        t.windows.remove(hwnd);
}

Window* Desktop() {
    return table().desktopRecord;
}

}  // namespace win::user
