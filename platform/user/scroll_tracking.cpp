// The mouse on a window scroll bar: arrows and page areas send their code at
// once and repeat while held; the thumb sends SB_THUMBTRACK as it moves and
// SB_THUMBPOSITION where it is dropped; every press ends with SB_ENDSCROLL.
#include "platform/user/capture_loop.h"
#include "platform/user/core_state.h"
#include "platform/user/nc_tracking.h"
#include "platform/user/paint_queue.h"
#include "platform/user/scroll_bars.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// The first repeat waits longer than the later ones, so a short click scrolls once: a button held
// for 500 ms sends at 0, 400, 450 and 500 ms.
constexpr UINT kRepeatDelayMs = 400;
constexpr UINT kRepeatMs = 50;

UINT codeFor(ScrollPart part) {
    switch (part) {
        case ScrollPart::LineUp:
            return SB_LINEUP;
        case ScrollPart::LineDown:
            return SB_LINEDOWN;
        case ScrollPart::PageUp:
            return SB_PAGEUP;
        case ScrollPart::PageDown:
            return SB_PAGEDOWN;
        default:
            return SB_ENDSCROLL;
    }
}

// Screen to window coordinates, the space BarGeometry works in. A window at (100, 50) turns screen
// point (130, 90) into (30, 40).
POINT toWindow(HWND hwnd, POINT screen) {
    POINT origin = WindowScreenOrigin(FindWindowRecord(hwnd));
    return {screen.x - origin.x, screen.y - origin.y};
}

void redrawBar(HWND hwnd) {
    if (Window* w = FindWindowRecord(hwnd))
        InvalidateFrame(w);
}

class BarTracker {
  public:
    BarTracker(HWND hwnd, int bar) : hwnd_(hwnd), bar_(bar) {
        message_ = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    }

    // Runs one press from start to finish and returns only after the capture loop has ended. A
    // press that hits no part returns before the shared tracking state is touched, so it sends no
    // SB_ENDSCROLL either.
    void run(POINT start) {
        Window* w = FindWindowRecord(hwnd_);
        if (w == nullptr)
            return;
        POINT local = toWindow(hwnd_, start);
        ScrollBarGeometry g = BarGeometry(w, bar_);
        ScrollPart part = HitScrollBar(g, local);
        if (part == ScrollPart::None)
            return;
        CoreState& core = Core();
        core.trackedBarWindow = hwnd_;
        core.trackedBar = bar_;
        if (part == ScrollPart::Thumb) {
            trackThumb(g, local);
        } else {
            repeatPart(part, local);
        }
        // The tracking state is cleared before the redraw and the last message, so the bar is no
        // longer treated as held while the program handles SB_ENDSCROLL. trackingThumb is cleared
        // here too because the loop can end without a button release, for example when the window
        // is gone.
        core.trackedBarWindow = nullptr;
        core.trackingThumb = false;
        core.trackedPart = 0;
        redrawBar(hwnd_);
        send(SB_ENDSCROLL, GetScrollPos(hwnd_, bar_));
    }

  private:
    void send(UINT code, int position) {
        SendMessage(hwnd_, message_, code, MAKESCROLLLPARAM(position, 0));
    }

    int along(POINT p) const { return bar_ == SB_VERT ? p.y : p.x; }
    int leading(const RECT& r) const { return bar_ == SB_VERT ? r.top : r.left; }

    void trackThumb(const ScrollBarGeometry& g, POINT local) {
        CoreState& core = Core();
        Window* w = FindWindowRecord(hwnd_);
        // The distance from the thumb's leading edge to the pointer is kept for the whole drag, so
        // the thumb does not jump under the pointer. With the thumb at 40 and a press at 46, grab
        // is 6; moving to 66 on a track that starts at 16 gives offset 66 - 6 - 16 = 44.
        int grab = along(local) - leading(g.thumb);
        int last = BarState(w, bar_)->position;
        core.trackingThumb = true;
        core.trackedThumbPosition = last;
        redrawBar(hwnd_);
        CaptureTracking t;
        t.mouse = [&](UINT message, POINT screen) {
            // Each sent message runs program code that may destroy the window or change the range,
            // so the record and the geometry are fetched anew for every mouse message.
            Window* now = FindWindowRecord(hwnd_);
            if (now == nullptr)
                return false;
            ScrollBarGeometry current = BarGeometry(now, bar_);
            int offset = along(toWindow(hwnd_, screen)) - grab - leading(current.track);
            int position = PositionForThumbOffset(current, *BarState(now, bar_), offset);
            // Several pixels can map to the same position; only a change is reported.
            if (position != last) {
                last = position;
                core.trackedThumbPosition = position;
                redrawBar(hwnd_);
                send(SB_THUMBTRACK, position);
            }
            if (message == WM_LBUTTONUP) {
                // The drag state ends before SB_THUMBPOSITION is sent, so the geometry stops using
                // the tracked thumb while the program sets its own position.
                core.trackingThumb = false;
                send(SB_THUMBPOSITION, last);
                return false;
            }
            return true;
        };
        RunCaptureLoop(hwnd_, t);
    }

    void repeatPart(ScrollPart part, POINT local) {
        CoreState& core = Core();
        POINT pointer = local;
        // Tests against the present geometry, not that of the press: paging moves the thumb, and
        // once it lies under the pointer the hit part differs and the repeat pauses.
        auto stillOver = [&] {
            Window* w = FindWindowRecord(hwnd_);
            return w != nullptr && HitScrollBar(BarGeometry(w, bar_), pointer) == part;
        };
        core.trackedPart = static_cast<int>(part);
        redrawBar(hwnd_);
        send(codeFor(part), GetScrollPos(hwnd_, bar_));
        CaptureTracking t;
        t.mouse = [&](UINT message, POINT screen) {
            // The tick callback gets no pointer position, so the last one seen here is kept for it
            // in the shared variable.
            pointer = toWindow(hwnd_, screen);
            int shown = stillOver() ? static_cast<int>(part) : 0;
            if (shown != core.trackedPart) {
                core.trackedPart = shown;
                redrawBar(hwnd_);
            }
            return message != WM_LBUTTONUP;
        };
        t.tick = [&] {
            if (stillOver())
                send(codeFor(part), GetScrollPos(hwnd_, bar_));
        };
        t.firstTickMs = kRepeatDelayMs;
        t.tickMs = kRepeatMs;
        RunCaptureLoop(hwnd_, t);
    }

    HWND hwnd_;
    int bar_;
    UINT message_;
};

}  // namespace

void TrackScrollBar(HWND hwnd, int bar, POINT start) {
    BarTracker(hwnd, bar).run(start);
}

}  // namespace win::user
