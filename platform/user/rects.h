// Rectangle and point helpers of the original platform. A rectangle holds
// its left and top edges and excludes its right and bottom ones.
#pragma once

#include "platform/base/types.h"

namespace win {

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* dest, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// FALSE and an empty dest when the rectangles do not meet.
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty input is ignored.
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

}  // namespace win
