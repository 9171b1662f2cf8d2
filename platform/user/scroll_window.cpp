// ScrollWindow: the pixels move inside the backing surface and only the strip
// the move uncovered is invalidated, so scrolling a list by one row repaints
// one row.
#include <algorithm>
#include <cstring>

#include "platform/user/core_state.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// Copies a block inside one surface, where source and target may overlap. The caller has already
// clipped both to the surface; nothing is checked here but an empty size.
void movePixels(Surface& s, RECT source, int dx, int dy) {
    int width = user::Width(source);
    int height = user::Height(source);
    if (width <= 0 || height <= 0)
        return;
    auto row = [&](int i) {
        int y = source.top + i;
        std::memmove(&s.at(source.left + dx, y + dy), &s.at(source.left, y),
                     static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    };
    // Moving down copies the bottom row first: with dy = 1, going from the top would overwrite row
    // 1 before it was read. Sideways overlap within a row is left to memmove.
    if (dy > 0) {
        for (int i = height - 1; i >= 0; --i)
            row(i);
    } else {
        for (int i = 0; i < height; ++i)
            row(i);
    }
}

// The part of area that the moved copy does not cover, as one rectangle
// per axis of movement.
void invalidateExposed(user::Window* w, RECT area, RECT moved) {
    RECT strip = area;
    if (moved.top > area.top) {
        strip.bottom = moved.top;
    } else if (moved.bottom < area.bottom) {
        strip.top = moved.bottom;
    } else {
        strip = {};
    }
    if (!IsRectEmpty(&strip))
        user::InvalidateClient(w, &strip, true);
    strip = area;
    if (moved.left > area.left) {
        strip.right = moved.left;
    } else if (moved.right < area.right) {
        strip.left = moved.right;
    } else {
        strip = {};
    }
    if (!IsRectEmpty(&strip))
        user::InvalidateClient(w, &strip, true);
    // Nothing of the copy landed inside the area, as when the move is longer than the area is
    // high, so all of it needs painting.
    if (IsRectEmpty(&moved))
        user::InvalidateClient(w, &area, true);
}

}  // namespace

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return FALSE;
    RECT client = user::ClientRectOf(w);
    RECT area = client;
    if (clip != nullptr && !IntersectRect(&area, &area, clip))
        return TRUE;
    RECT source = area;
    if (rect != nullptr && !IntersectRect(&source, &source, rect))
        source = {};
    // The target is worked out first and the source derived back from it. With a client area 100
    // high and dy = -10, the target -10..90 is cut to 0..90, so the rows read are 10..100.
    RECT moved = source;
    OffsetRect(&moved, dx, dy);
    if (!IntersectRect(&moved, &moved, &area))
        moved = {};

    user::Window* top = user::TopLevelOf(w);
    POINT origin = user::ClientOriginInTop(w);
    RECT visible = user::VisibleClientInTop(w);
    RECT from = moved;
    OffsetRect(&from, -dx, -dy);
    OffsetRect(&from, origin.x, origin.y);
    RECT to = from;
    OffsetRect(&to, dx, dy);
    // From here on the rectangles are in the top-level window's coordinates, because the pixels of
    // child windows are held in its surface. Clipping to the visible part keeps the copy off
    // pixels outside it.
    if (top != nullptr && IntersectRect(&to, &to, &visible)) {
        RECT surface{0, 0, top->surface.width, top->surface.height};
        IntersectRect(&to, &to, &surface);
        from = to;
        OffsetRect(&from, -dx, -dy);
        // Both rectangles must have the same size for the copy, so a source that the surface edge
        // cuts smaller is not moved.
        if (IntersectRect(&from, &from, &surface) && user::Width(from) == user::Width(to) &&
            user::Height(from) == user::Height(to)) {
            movePixels(top->surface, from, dx, dy);
            user::MarkScreenChanged();
        }
    }

    // A pending update moves with the pixels it belongs to.
    if (w->hasUpdate) {
        OffsetRect(&w->update, dx, dy);
        if (!IntersectRect(&w->update, &w->update, &client)) {
            w->hasUpdate = false;
            w->updateErase = false;
        }
    }
    // Child windows travel along only when the whole client area scrolls. Their records are
    // changed directly, with no size or position message sent from here.
    if (rect == nullptr) {
        for (HWND h : w->children) {
            if (user::Window* c = user::FindWindowRecord(h)) {
                OffsetRect(&c->rect, dx, dy);
                c->frameDirty = true;
            }
        }
    }
    RECT exposedArea = rect != nullptr ? source : area;
    // Runs after the pending update was shifted; in the other order the new strips would be moved
    // away from the gap they mark.
    invalidateExposed(w, exposedArea, moved);
    return TRUE;
}

}  // namespace win
