// The process-wide state of the window core that is not a window's own:
// focus, activation, capture, the cursor, the keyboard and the composed screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/surface.h"
#include "platform/user/user.h"

namespace win::user {

struct CoreState {
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    POINT cursor;
    HCURSOR cursorHandle = nullptr;
    std::array<BYTE, 256> keyState{};  // 0x80 down, 0x01 toggled
    bool altAlone = false;             // Alt is down and no other key came since
    bool altTapPending = false;        // the WM_SYSKEYUP of a lone Alt is on its way
    UINT keyWithoutText = 0;           // its press types nothing (DropTextOfKeyPress)
    UINT doubleClickTime = 500;
    DWORD lastMessagePos = 0;
    DWORD lastMessageTime = 0;
    // Messages taken off the queue so far: it moves whenever the program did
    // something, which is what an automation wait needs to look again.
    std::uint64_t messagesTaken = 0;
    bool screenChanged = true;
    Surface screen;
    // A caption box held down (drawn pushed) while the mouse tracks it.
    HWND pressedBoxWindow = nullptr;
    LRESULT pressedBox = 0;
    // A scroll bar being tracked: its window, which bar, and where its thumb is drawn.
    HWND trackedBarWindow = nullptr;
    int trackedBar = 0;
    int trackedThumbPosition = 0;
    bool trackingThumb = false;
    int trackedPart = 0;  // a ScrollPart held down, drawn pushed
    // An icon dragged across the desktop (a minimised window being moved).
    HICON dragIcon = nullptr;
    POINT dragIconAt;
    // Windows placed at CW_USEDEFAULT step down the screen, eight steps a round.
    int cascade = 0;
    UINT nextTimerId = 1;  // window-less timers get ids of their own
};

CoreState& Core();

// Something on screen changed: the next wait composes and presents.
inline void MarkScreenChanged() {
    Core().screenChanged = true;
}

}  // namespace win::user
