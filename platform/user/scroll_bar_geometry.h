// The parts of a window scroll bar: arrows at both ends, the thumb, and the
// page areas between them. Positions are 32-bit and mapped with 64-bit sums.
#pragma once

#include "platform/user/window_record.h"

namespace win::user {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarGeometry {
    bool vertical = true;
    RECT bar;
    RECT upArrow;
    RECT downArrow;
    RECT track;  // between the arrows
    RECT thumb;  // empty when the range is empty or the track too short
};

// thumbPosition: where to draw the thumb (the state's position, or the one
// being dragged).
ScrollBarGeometry ComputeScrollBar(RECT bar, bool vertical, const ScrollBarState& state,
                                   int thumbPosition);
ScrollPart HitScrollBar(const ScrollBarGeometry& g, POINT p);
// The position for a thumb whose leading edge sits at offset pixels into the track.
int PositionForThumbOffset(const ScrollBarGeometry& g, const ScrollBarState& state, int offset);

}  // namespace win::user
