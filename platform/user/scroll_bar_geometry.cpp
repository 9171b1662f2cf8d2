/*
 * Maps scroll positions to pixels and back. ComputeScrollBar cuts a bar into arrows, track and
 * thumb, HitScrollBar names the part under a point, and PositionForThumbOffset turns a dragged
 * thumb back into a position. The thumb has a fixed system length whatever the range, so both
 * mappings work with the same travel: track length minus thumb length.
 */
#include "platform/user/scroll_bar_geometry.h"

#include <algorithm>

#include "platform/user/window_geometry.h"

namespace win::user {
namespace {

int along(const ScrollBarGeometry& g, const RECT& r) {
    return g.vertical ? Height(r) : Width(r);
}

int thumbLength(const ScrollBarGeometry& g) {
    return GetSystemMetrics(g.vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
}

}  // namespace

ScrollBarGeometry ComputeScrollBar(RECT bar, bool vertical, const ScrollBarState& state,
                                   int thumbPosition) {
    ScrollBarGeometry g;
    g.vertical = vertical;
    g.bar = bar;
    int length = vertical ? Height(bar) : Width(bar);
    int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    // On a short bar the arrows share the space: 20 pixels with 16-pixel arrows give 10 each and
    // an empty track.
    arrow = std::min(arrow, length / 2);
    if (vertical) {
        g.upArrow = {bar.left, bar.top, bar.right, bar.top + arrow};
        g.downArrow = {bar.left, bar.bottom - arrow, bar.right, bar.bottom};
        g.track = {bar.left, g.upArrow.bottom, bar.right, g.downArrow.top};
    } else {
        g.upArrow = {bar.left, bar.top, bar.left + arrow, bar.bottom};
        g.downArrow = {bar.right - arrow, bar.top, bar.right, bar.bottom};
        g.track = {g.upArrow.right, bar.top, g.downArrow.left, bar.bottom};
    }
    int track = along(g, g.track);
    int thumb = thumbLength(g);
    // No thumb is placed for an empty range or a short track. This also keeps the division by span
    // below from dividing by zero.
    if (state.maximum <= state.minimum || track < thumb)
        return g;
    // Widened before subtracting, because a range over the full 32 bits overflows an int.
    std::int64_t span = static_cast<std::int64_t>(state.maximum) - state.minimum;
    std::int64_t at =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(thumbPosition) - state.minimum, 0, span);
    // With a track of 116, a thumb of 16 and a range of 0 to 200, position 50 gives 50 * 100 / 200
    // = 25 pixels.
    int offset = static_cast<int>(at * (track - thumb) / span);
    if (vertical) {
        g.thumb = {bar.left, g.track.top + offset, bar.right, g.track.top + offset + thumb};
    } else {
        g.thumb = {g.track.left + offset, bar.top, g.track.left + offset + thumb, bar.bottom};
    }
    return g;
}

ScrollPart HitScrollBar(const ScrollBarGeometry& g, POINT p) {
    if (!PtInRect(&g.bar, p))
        return ScrollPart::None;
    if (PtInRect(&g.upArrow, p))
        return ScrollPart::LineUp;
    if (PtInRect(&g.downArrow, p))
        return ScrollPart::LineDown;
    // Without a thumb there is no before or after, so the track does not page.
    if (IsRectEmpty(&g.thumb))
        return ScrollPart::None;
    if (PtInRect(&g.thumb, p))
        return ScrollPart::Thumb;
    bool before = g.vertical ? p.y < g.thumb.top : p.x < g.thumb.left;
    return before ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int PositionForThumbOffset(const ScrollBarGeometry& g, const ScrollBarState& state, int offset) {
    int room = along(g, g.track) - thumbLength(g);
    // A thumb that fills the track has no travel; returning the minimum avoids dividing by zero.
    if (room <= 0 || state.maximum <= state.minimum)
        return state.minimum;
    std::int64_t span = static_cast<std::int64_t>(state.maximum) - state.minimum;
    // With 100 pixels of travel and a range of 0 to 7, offset 50 gives (350 + 50) / 100 = 4, while
    // offset 40 gives (280 + 50) / 100 = 3.
    std::int64_t clamped = std::clamp(offset, 0, room);
    // Round to the nearest position so the thumb lands where it was dropped.
    std::int64_t position = state.minimum + (clamped * span + room / 2) / room;
    return static_cast<int>(position);
}

}  // namespace win::user
