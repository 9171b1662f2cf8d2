// Rectangle arithmetic for the drawing code (half-open: right and bottom
// are outside).
#pragma once

#include <algorithm>

#include "platform/base/types.h"

namespace win::gdi {

inline bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (IsEmpty(r))
        return {};
    return r;
}

inline RECT Offset(const RECT& r, POINT by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// Left/right and top/bottom in order, as the drawing calls accept either.
inline RECT Normalized(const RECT& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

}  // namespace win::gdi
