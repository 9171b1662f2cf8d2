// The seam between the windowing layer and whatever shows it: the SDL2
// presenter, the headless host, or the automation driver wrapped around
// either. The layer runs on one thread; a host is called from that thread
// and feeds input back through the Inject functions on that same thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "platform/base/types.h"

namespace win::host {

enum class MouseButton { None, Left, Right, Middle };
enum class MouseAction { Move, Press, Release, Wheel };

struct MouseEvent {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::None;
    int x = 0;  // screen (desktop) coordinates
    int y = 0;
    int wheelDelta = 0;  // 120 a notch (a touchpad turns by parts), positive away from the user
};

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, alpha 0 is transparent
};

class Backend {
  public:
    virtual ~Backend() = default;

    // The layer has nothing to do: wait up to timeoutMs (0: just poll, -1: no
    // limit) for host events and inject them. Called whenever the queue is
    // empty and nothing is left to paint, including from PeekMessage during
    // a network wait.
    virtual void waitForEvents(int timeoutMs) = 0;

    // The screen changed: may it be composed and presented now? A host that
    // paces its frames answers false until its next frame is due, then
    // composes the screen itself (ComposeScreen) from inside waitForEvents,
    // so a burst of repaints costs one composition per frame shown.
    virtual bool readyForFrame() { return true; }

    // The composed screen changed; show it. Hosts may drop frames: only the
    // latest screen matters.
    virtual void present(const Surface& screen) = 0;

    virtual void setCursor(const CursorImage* cursor) = 0;

    // CF_TEXT bridge; text is UTF-8 on the host side.
    virtual void setClipboardText(std::string_view utf8) = 0;
    virtual std::string clipboardText() = 0;
};

// The active host; the layer starts with a headless one.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

// Input from the host, queued in arrival order as the original platform's
// system queue does.
void InjectMouse(const MouseEvent& event);
// vk: a virtual-key code (VK_SHIFT, VK_CONTROL and VK_MENU keep the
// modifier state). TranslateMessage makes WM_CHAR only for keys that give a
// control character (Enter, Tab, Backspace, Escape, Ctrl+letter); printable
// characters arrive through InjectText, which the host sends after the key.
void InjectKey(UINT vk, bool down);
void InjectText(std::string_view utf8);
void ResizeScreen(int width, int height);
// The host window was closed: the program's unowned top-level windows get WM_CLOSE.
void InjectQuitRequest();

// The screen as the user sees it: the desktop and every visible top-level
// window in z-order.
const Surface& ComposeScreen();

// Nothing is queued, nothing is waiting to be painted.
bool IsIdle();

// How many messages the program has taken off its queue. It moves whenever
// the program handles input, a timer, a paint or a posted message.
std::uint64_t MessagesTaken();

}  // namespace win::host
