#include "platform/user/window_table.h"

#include "platform/base/handle_table.h"

namespace win::user {
namespace {

std::unique_ptr<Window> makeDesktop() {
    auto desktop = std::make_unique<Window>();
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->proc = DefWindowProc;
    desktop->rect = {0, 0, 1024, 768};
    desktop->client = desktop->rect;
    desktop->frameDirty = false;
    return desktop;
}

// The desktop takes the first slot. Made once, so kept out of line: the
// lookups that reach the table stay small enough to inline.
struct WindowTable {
    [[gnu::noinline]] WindowTable() {
        auto record = makeDesktop();
        desktopRecord = record.get();
        desktop = windows.add(std::move(record));
        desktopRecord->handle = desktop;
    }

    PointerHandleTable<Window, HWND> windows;
    HWND desktop = nullptr;
    Window* desktopRecord = nullptr;
};

WindowTable& table() {
    static WindowTable instance;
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
