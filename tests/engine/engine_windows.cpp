/*
 * Registers two window classes whose procedures append what they receive to the EngineWindows that
 * activeEngineWindows points at, then run the test's hook for it. create() sets that pointer
 * before it makes the windows and destroy() clears it; without it, messages go to default
 * handling. Both procedures add to one trace, which keeps the order between status texts and
 * cursor codes that the separate vectors lose.
 */
#include "tests/engine/engine_windows.h"

#include <string>

#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"

namespace {

constexpr win::UINT kPostedMessage = win::WM_USER + 77;

win::LRESULT MainProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    EngineWindows* windows = activeEngineWindows;
    // The marker in the low word of lParam tells the engine's notification from an ordinary
    // WM_SETCURSOR, which must go on to DefWindowProc; the code travels in the high word.
    if (windows && message == win::WM_SETCURSOR && win::LOWORD(lParam) == kBusyCursorMarker) {
        windows->cursorCodes.push_back(win::HIWORD(lParam));
        windows->trace.push_back(CursorLine(win::HIWORD(lParam)));
        // The hook runs after recording, so it already finds its own entry in cursorCodes and
        // trace.
        if (windows->onBusyCursor)
            windows->onBusyCursor(win::HIWORD(lParam));
        return 1;
    }
    if (windows && message == kPostedMessage) {
        if (windows->onPosted)
            windows->onPosted();
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

win::LRESULT StatusProc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (message == SBM_SETSTATUS && activeEngineWindows) {
        activeEngineWindows->statuses.push_back(
            {static_cast<int>(wParam), static_cast<long>(lParam)});
        activeEngineWindows->trace.push_back(
            StatusLine(static_cast<int>(wParam), static_cast<long>(lParam)));
        if (activeEngineWindows->onStatus)
            activeEngineWindows->onStatus(static_cast<int>(wParam), static_cast<long>(lParam));
        return 0;
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterOnce(const char* name, win::WNDPROC proc) {
    win::WNDCLASS wc{};
    // destroy() leaves the classes registered, so the next create() in the same process finds them
    // here and skips registration.
    if (win::GetClassInfo(nullptr, name, &wc))
        return;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    win::RegisterClass(&wc);
}

win::HMENU MakeMainMenu() {
    win::HMENU bar = win::CreateMenu();
    const char* titles[] = {"&File", "&Edit", "&Options", "&Bookmarks", "&Recent", "&Help"};
    for (int i = 0; i < 6; ++i) {
        win::HMENU popup = win::CreatePopupMenu();
        if (i == kRecentMenu) {
            // Recent starts with two fixed entries, so the first page added lands at position 2
            // and makes the item count 3.
            win::AppendMenu(popup, win::MF_STRING, kCmdPreviousSite, "&Previous Site\tCtl+B");
            win::AppendMenu(popup, win::MF_SEPARATOR, 0, nullptr);
        } else {
            win::AppendMenu(popup, win::MF_STRING, 900 + i, "Entry");
        }
        win::AppendMenu(bar, win::MF_POPUP | (i == 4 ? win::MF_GRAYED : 0),
                        reinterpret_cast<win::UINT_PTR>(popup), titles[i]);
    }
    return bar;
}

}  // namespace

std::string StatusLine(int id, long count) {
    return "status " + std::to_string(id) + " " + std::to_string(count);
}

std::string CursorLine(int code) {
    return "cursor " + std::to_string(code);
}

void EngineWindows::create() {
    activeEngineWindows = this;
    RegisterOnce("EngineTestMain", MainProc);
    RegisterOnce("EngineTestStatus", StatusProc);
    menu = MakeMainMenu();
    main = win::CreateWindow("EngineTestMain", "Test", win::WS_OVERLAPPEDWINDOW | win::WS_VSCROLL,
                             0, 0, 400, 300, nullptr, menu, nullptr, nullptr);
    statusBar = win::CreateWindow("EngineTestStatus", "", win::WS_POPUP, 0, 300, 400, 42, main,
                                  nullptr, nullptr, nullptr);
    win::SetScrollRange(main, win::SB_VERT, 0, 100, win::FALSE);
}

void EngineWindows::destroy() {
    // The pointer is cleared only after this call, so messages sent while the window goes away
    // still find the instance.
    win::DestroyWindow(main);
    activeEngineWindows = nullptr;
}

void EngineWindows::postToMain() {
    // Posting returns at once; onPosted runs later, when some message loop dispatches the message,
    // such as one inside a blocking socket call.
    win::PostMessage(main, kPostedMessage, 0, 0);
}

void EngineWindows::clearRecords() {
    statuses.clear();
    cursorCodes.clear();
    trace.clear();
}

std::vector<int> EngineWindows::statusIds() const {
    std::vector<int> ids;
    for (const StatusNote& note : statuses)
        ids.push_back(note.id);
    return ids;
}
