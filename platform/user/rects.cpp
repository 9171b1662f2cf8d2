/*
 * Arithmetic on half-open rectangles, used by hit testing, painting and layout. Null pointers are
 * answered with FALSE, except that IsRectEmpty calls a null rectangle empty. IntersectRect and
 * UnionRect finish their result before writing it, so dest may be one of the inputs, which the
 * update code relies on.
 */
#include "platform/user/rects.h"

#include <algorithm>

namespace win {

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr)
        return FALSE;
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* dest, const RECT* source) {
    if (dest == nullptr || source == nullptr)
        return FALSE;
    *dest = *source;
    return TRUE;
}

// Inverted rectangles count as empty too, not just those of zero size.
BOOL IsRectEmpty(const RECT* rect) {
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

// {0,0,10,10} contains (0,0) and (9,9) but not (10,10), so adjoining rectangles never share a
// point.
BOOL PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
           point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Negative amounts shrink and can turn the edges past each other: 0 to 3 shrunk by 2 gives 2 to 1,
// which IsRectEmpty reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
    if (dest == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Rectangles that only touch, such as 0 to 10 and 10 to 20, end up here with zero width.
    if (IsRectEmpty(&r)) {
        *dest = {};
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b) {
    if (dest == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    bool aEmpty = IsRectEmpty(a);
    bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        *dest = {};
        return FALSE;
    }
    // Taking part in the minimum and maximum, an empty rectangle at the origin would stretch the
    // result to (0,0).
    if (aEmpty) {
        *dest = *b;
    } else if (bEmpty) {
        *dest = *a;
    } else {
        *dest = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
    }
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top &&
           a->right == b->right && a->bottom == b->bottom;
}

}  // namespace win
