#include "shell/busy_cursor.h"

#include "engine/private_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "shell/main_window_state.h"
#include "shell/shell_state.h"

namespace {

constexpr int kFirstBusyCursor = 3000;

// An engine notification while the pointer is over the window it names
// counts as a plain client-area one.
win::WORD HitTestOf(win::WPARAM wParam, win::LPARAM lParam) {
    const win::WORD hit = win::LOWORD(static_cast<win::DWORD>(lParam));
    if (hit != kBusyCursorMarker)
        return hit;
    const win::HWND window = win::WParamToHandle<win::HWND>(wParam);
    win::POINT cursor;
    win::RECT client;
    if (!win::GetCursorPos(&cursor) || !win::GetClientRect(window, &client))
        return hit;
    win::ScreenToClient(window, &cursor);
    const bool inside = cursor.x >= client.left && cursor.x <= client.right &&
                        cursor.y >= client.top && cursor.y <= client.bottom;
    return inside ? static_cast<win::WORD>(win::HTNOWHERE) : hit;
}

// SetCursor of the cursor already shown costs nothing, so the frame that
// has not moved on is re-set freely.
void ShowBusyCursor(win::WORD code) {
    StepBusyCursorFrame(code, win::GetTickCount());
    if (code == kBusyCursorArrow)
        win::SetCursor(Main.ArrowCursor);
    else
        win::SetCursor(Main.BusyCursors[Main.BusyCursorFrame]);
}

}  // namespace

int StepBusyCursorFrame(win::WORD code, win::DWORD now) {
    if (code == kBusyCursorRestart) {
        Main.BusyCursorFrame = 0;
        Main.BusyCursorFrameShownAt = now;
    } else if (code == kBusyCursorNextFrame &&
               now - Main.BusyCursorFrameShownAt >= kBusyCursorFrameMs) {
        Main.BusyCursorFrame = (Main.BusyCursorFrame + 1) % kBusyCursorFrames;
        Main.BusyCursorFrameShownAt = now;
    }
    return Main.BusyCursorFrame;
}

void LoadBusyCursors(win::HINSTANCE instance) {
    Main.ArrowCursor = win::LoadCursor(nullptr, win::IDC_ARROW);
    for (int frame = 0; frame < kBusyCursorFrames; ++frame) {
        Main.BusyCursors[frame] =
            win::LoadCursor(instance, win::MAKEINTRESOURCE(kFirstBusyCursor + frame));
    }
}

void ReleaseBusyCursors() {
    for (win::HCURSOR& cursor : Main.BusyCursors) {
        if (cursor)
            win::DestroyCursor(cursor);
        cursor = nullptr;
    }
    if (Main.ArrowCursor)
        win::DestroyCursor(Main.ArrowCursor);
    Main.ArrowCursor = nullptr;
}

win::LRESULT OnSetCursor(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
    const win::WORD hit = HitTestOf(wParam, lParam);
    const win::WORD code = win::HIWORD(static_cast<win::DWORD>(lParam));
    const win::HWND active = win::GetActiveWindow();
    const bool ours = active == Shell.MainWindow || active == Shell.StatusBarWindow;
    if (ours && (hit == win::HTNOWHERE || hit == win::HTCLIENT)) {
        if (Shell.Busy) {
            ShowBusyCursor(code);
            return 0;
        }
        return win::DefWindowProc(hwnd, win::WM_SETCURSOR, wParam, win::MAKELONG(hit, code));
    }
    if (hit != kBusyCursorMarker)
        return win::DefWindowProc(hwnd, win::WM_SETCURSOR, wParam, lParam);
    return 0;
}
