/*
 * Keeps the scroll bar state of windows and draws it. The public calls change the ScrollBarState
 * inside the Window record, then mark the frame dirty or, when a bar appears or vanishes, have the
 * window laid out again. Painting happens later through PaintScrollBars, which derives the
 * geometry from that state on each call. While a bar is being tracked, the tracked fields in the
 * core state decide which arrow looks pressed and where the thumb is drawn.
 */
#include "platform/user/scroll_bars.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/core_state.h"
#include "platform/user/drawing_primitives.h"
#include "platform/user/frame_layout.h"
#include "platform/user/frame_painter.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// SB_BOTH is refused, as the position and range calls work on one bar at a time; ShowScrollBar
// handles it by itself.
bool validBar(int bar) {
    return bar == SB_VERT || bar == SB_HORZ;
}

void paintArrowButton(HDC dc, const RECT& r, Arrow direction, bool pushed, bool enabled) {
    DrawButtonFace(dc, r, pushed);
    FrameWithSysColor(dc, r, COLOR_WINDOWFRAME);
    RECT glyph = r;
    // Shifting the glyph one pixel right and down makes it move with the pressed face.
    if (pushed)
        OffsetRect(&glyph, 1, 1);
    DrawArrowGlyph(dc, glyph, direction, 5, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void paintBar(HDC dc, Window* w, int bar) {
    ScrollBarGeometry g = BarGeometry(w, bar);
    if (IsRectEmpty(&g.bar))
        return;
    ScrollBarState* s = BarState(w, bar);
    // The same condition under which ComputeScrollBar places no thumb, so grey arrows and a bare
    // track go together.
    bool enabled = s->maximum > s->minimum;
    const CoreState& core = Core();
    // Both window and bar must match, or pressing the vertical bar would show on the horizontal
    // one too.
    bool tracked = core.trackedBarWindow == w->handle && core.trackedBar == bar;
    RECT track = g.track;
    FillWithSysColor(dc, track, COLOR_SCROLLBAR);
    RECT outline = g.bar;
    FrameWithSysColor(dc, outline, COLOR_WINDOWFRAME);
    bool upHeld = tracked && core.trackedPart == static_cast<int>(ScrollPart::LineUp);
    bool downHeld = tracked && core.trackedPart == static_cast<int>(ScrollPart::LineDown);
    paintArrowButton(dc, g.upArrow, g.vertical ? Arrow::Up : Arrow::Left, upHeld, enabled);
    paintArrowButton(dc, g.downArrow, g.vertical ? Arrow::Down : Arrow::Right, downHeld, enabled);
    if (!IsRectEmpty(&g.thumb)) {
        DrawButtonFace(dc, g.thumb, false);
        FrameWithSysColor(dc, g.thumb, COLOR_WINDOWFRAME);
        if (tracked && core.trackingThumb) {
            RECT inner = g.thumb;
            InflateRect(&inner, -2, -2);
            DrawFocusRect(dc, &inner);
        }
    }
}

}  // namespace

// Anything other than SB_VERT yields the horizontal bar, so callers taking outside values check
// them with validBar first.
ScrollBarState* BarState(Window* w, int bar) {
    return bar == SB_VERT ? &w->vertical : &w->horizontal;
}

// The rectangles are relative to the window's top left corner, not its client area; a point to be
// hit-tested against them needs the same origin.
ScrollBarGeometry BarGeometry(Window* w, int bar) {
    FrameLayout f = ComputeFrameLayout(*w, Width(w->rect), Height(w->rect));
    ScrollBarState* s = BarState(w, bar);
    const CoreState& core = Core();
    bool dragging =
        core.trackingThumb && core.trackedBarWindow == w->handle && core.trackedBar == bar;
    // During a drag the thumb follows the tracked position, while the stored position stays as it
    // is until it is set.
    int position = dragging ? core.trackedThumbPosition : s->position;
    if (bar == SB_VERT)
        return ComputeScrollBar(f.verticalBar, true, *s, position);
    return ComputeScrollBar(f.horizontalBar, false, *s, position);
}

void PaintScrollBars(Window* w, HDC dc) {
    if (w->vertical.shown)
        paintBar(dc, w, SB_VERT);
    if (w->horizontal.shown)
        paintBar(dc, w, SB_HORZ);
    // Where both bars are shown they leave a corner that belongs to neither, which is filled here.
    if (w->vertical.shown && w->horizontal.shown) {
        FrameLayout f = ComputeFrameLayout(*w, Width(w->rect), Height(w->rect));
        FillWithSysColor(dc, f.sizeBox, COLOR_BTNFACE);
    }
}

void RelayoutAfterBarChange(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // Nothing moves, resizes or changes order; SWP_FRAMECHANGED alone makes the client area be
    // computed again, since a bar takes space from it.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace win::user

namespace win {

// Returns the previous position. A result of 0 may also mean a bad window or bar.
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || !user::validBar(bar))
        return 0;
    user::ScrollBarState* s = user::BarState(w, bar);
    int previous = s->position;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. An inverted range of 5 to 0 therefore pins the position to 5.
    s->position = std::clamp(position, s->minimum, std::max(s->minimum, s->maximum));
    if (redraw && s->shown)
        user::InvalidateFrame(w);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || !user::validBar(bar))
        return 0;
    return user::BarState(w, bar)->position;
}

void SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || !user::validBar(bar))
        return;
    user::ScrollBarState* s = user::BarState(w, bar);
    s->minimum = minimum;
    s->maximum = maximum;
    // A narrower range pulls the position along: 80 becomes 50 when the range changes to 0 to 50.
    s->position = std::clamp(s->position, minimum, std::max(minimum, maximum));
    if (redraw && s->shown)
        user::InvalidateFrame(w);
}

void GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    user::Window* w = user::FindWindowRecord(hwnd);
    // An unknown window or bar reports 0 to 0, so the outputs are set even on failure; either
    // pointer may be null.
    int lo = 0;
    int hi = 0;
    if (w != nullptr && user::validBar(bar)) {
        lo = user::BarState(w, bar)->minimum;
        hi = user::BarState(w, bar)->maximum;
    }
    if (minimum != nullptr)
        *minimum = lo;
    if (maximum != nullptr)
        *maximum = hi;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    bool changed = false;
    // Keeps the shown flag and the style bit in step. A bar already in the wanted state leaves
    // changed alone, so a repeated call costs no layout.
    auto apply = [&](user::ScrollBarState& s, DWORD styleBit) {
        if (s.shown == (show != FALSE))
            return;
        s.shown = show != FALSE;
        if (show) {
            w->style |= styleBit;
        } else {
            w->style &= ~styleBit;
        }
        changed = true;
    };
    if (bar == SB_VERT || bar == SB_BOTH)
        apply(w->vertical, WS_VSCROLL);
    if (bar == SB_HORZ || bar == SB_BOTH)
        apply(w->horizontal, WS_HSCROLL);
    // Done once after both bars, so SB_BOTH causes a single layout and not two.
    if (changed)
        user::RelayoutAfterBarChange(hwnd);
}

}  // namespace win
