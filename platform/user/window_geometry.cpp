/*
 * Works out where windows lie and how they are related by climbing parent handles towards the
 * desktop. Positions come in two frames, the screen and the top-level window; in each, the window
 * and client functions call one another, one level up at a time. The visible rectangles use the
 * second frame and are cut by the ancestors' client areas.
 */
#include "platform/user/window_geometry.h"

#include <algorithm>

#include "platform/user/window_table.h"

namespace win::user {

bool IsTopLevel(const Window* w) {
    return w != nullptr && w->parent == Desktop()->handle;
}

bool IsMinimized(const Window* w) {
    return w != nullptr && (w->style & WS_MINIMIZE) != 0;
}

Window* TopLevelOf(Window* w) {
    while (w != nullptr && !IsTopLevel(w))
        w = FindWindowRecord(w->parent);
    return w;
}

POINT WindowScreenOrigin(const Window* w) {
    if (w == nullptr || w == Desktop())
        return {0, 0};
    if (IsTopLevel(w))
        return {w->rect.left, w->rect.top};
    // A child's rect is relative to its parent's client area. A child at (10, 5) in a top-level
    // window at (100, 100) whose client area starts at (4, 24) lies at (114, 129) on the screen.
    POINT parentClient = ClientScreenOrigin(FindWindowRecord(w->parent));
    return {parentClient.x + w->rect.left, parentClient.y + w->rect.top};
}

POINT ClientScreenOrigin(const Window* w) {
    POINT origin = WindowScreenOrigin(w);
    if (w == nullptr)
        return origin;
    return {origin.x + w->client.left, origin.y + w->client.top};
}

// Measures from the top-level window's own corner, so the child in the example above is at (14,
// 29) wherever that window stands.
POINT WindowOriginInTop(const Window* w) {
    if (w == nullptr || IsTopLevel(w))
        return {0, 0};
    POINT parentClient = ClientOriginInTop(FindWindowRecord(w->parent));
    return {parentClient.x + w->rect.left, parentClient.y + w->rect.top};
}

POINT ClientOriginInTop(const Window* w) {
    POINT origin = WindowOriginInTop(w);
    if (w == nullptr)
        return origin;
    return {origin.x + w->client.left, origin.y + w->client.top};
}

bool IsShownOnScreen(const Window* w) {
    for (; w != nullptr && w != Desktop(); w = FindWindowRecord(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0)
            return false;
    }
    // Null here means the chain broke before reaching the desktop, which counts as not shown.
    return w != nullptr;
}

// One disabled ancestor is enough for false, even if the window's own WS_DISABLED bit is clear.
bool IsEnabledChain(const Window* w) {
    for (; w != nullptr && w != Desktop(); w = FindWindowRecord(w->parent)) {
        if ((w->style & WS_DISABLED) != 0)
            return false;
    }
    return w != nullptr;
}

namespace {

// Cuts r by each ancestor's client area, the top-level window's included. The loop ends once w is
// itself top-level, so the desktop does not clip and a top-level window's own rectangle comes back
// whole.
RECT clipToAncestors(const Window* w, RECT r) {
    for (const Window* p = FindWindowRecord(w->parent); p != nullptr && !IsTopLevel(w);
         w = p, p = FindWindowRecord(p->parent)) {
        POINT origin = ClientOriginInTop(p);
        RECT client{origin.x, origin.y, origin.x + Width(p->client), origin.y + Height(p->client)};
        IntersectRect(&r, &r, &client);
    }
    return r;
}

}  // namespace

RECT VisibleWindowInTop(const Window* w) {
    POINT origin = WindowOriginInTop(w);
    RECT r{origin.x, origin.y, origin.x + Width(w->rect), origin.y + Height(w->rect)};
    return clipToAncestors(w, r);
}

RECT VisibleClientInTop(const Window* w) {
    POINT origin = ClientOriginInTop(w);
    RECT r{origin.x, origin.y, origin.x + Width(w->client), origin.y + Height(w->client)};
    return clipToAncestors(w, r);
}

RECT ClientRectOf(const Window* w) {
    return {0, 0, Width(w->client), Height(w->client)};
}

// Keeps coordinates small enough that x + width can't overflow. A top-level window is held to
// twice the desktop's size, with a floor of 64 for that limit: on a desktop 1024 wide, a width of
// 5000 becomes 2048. Negative sizes become 0.
RECT BoundedWindowRect(int x, int y, int width, int height, bool topLevel) {
    constexpr int kFarthest = 1 << 20;
    x = std::clamp(x, -kFarthest, kFarthest);
    y = std::clamp(y, -kFarthest, kFarthest);
    int maxWidth = kFarthest;
    int maxHeight = kFarthest;
    if (topLevel) {
        maxWidth = std::max(2 * Width(Desktop()->rect), 64);
        maxHeight = std::max(2 * Height(Desktop()->rect), 64);
    }
    width = std::clamp(width, 0, maxWidth);
    height = std::clamp(height, 0, maxHeight);
    return {x, y, x + width, y + height};
}

// An inverted rectangle measures 0, not a negative width.
int Width(const RECT& r) {
    return r.right > r.left ? r.right - r.left : 0;
}
int Height(const RECT& r) {
    return r.bottom > r.top ? r.bottom - r.top : 0;
}

// A window counts as its own descendant, so one call covers both it and its contents. Only parents
// are followed, not owners, and the desktop as ancestor gives false because the climb stops before
// it.
bool IsDescendant(const Window* ancestor, const Window* w) {
    if (ancestor == nullptr)
        return false;
    for (; w != nullptr && w != Desktop(); w = FindWindowRecord(w->parent)) {
        if (w == ancestor)
            return true;
    }
    return false;
}

}  // namespace win::user
