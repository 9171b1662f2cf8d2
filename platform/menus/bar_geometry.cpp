/*
 * Keeps the last painted menu bar rectangle of each window and answers hit tests, placement
 * queries and repaints from it. The rectangles are stored relative to the window and turned into
 * screen coordinates on request. Entry positions are not stored: LayoutBar computes them again
 * from the menu and the bar's width. RememberBarRect must therefore have run for a window before
 * the other calls can find its bar.
 */
#include "platform/menus/bar_geometry.h"

#include <map>

#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_painter.h"
#include "platform/menus/menu_state.h"
#include "platform/user/user.h"

namespace win::menus {
namespace {

std::map<HWND, RECT>& BarRects() {
    return MenuSubsystem().barRects;
}

// Right and bottom edges are outside, so a point on the border of two neighbouring entries belongs
// to one of them only.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

void RememberBarRect(HWND frame, const RECT& inWindow) {
    std::map<HWND, RECT>& rects = BarRects();
    // Windows come and go; forget those that went, so the map stays small.
    for (auto it = rects.begin(); it != rects.end();) {
        // erase returns the following iterator, so the loop must not advance again after it.
        it = IsWindow(it->first) ? std::next(it) : rects.erase(it);
    }
    rects[frame] = inWindow;
}

// Adding the window's current origin lets the answer follow a moved window without a repaint: a
// bar at left 4 in a window at 100 starts at 104.
bool BarRectOnScreen(HWND frame, RECT* screen) {
    auto found = BarRects().find(frame);
    RECT window;
    if (found == BarRects().end() || !GetWindowRect(frame, &window))
        return false;
    const RECT& bar = found->second;
    *screen = {window.left + bar.left, window.top + bar.top, window.left + bar.right,
               window.top + bar.bottom};
    return true;
}

bool BarItemOnScreen(HWND frame, HMENU menu, int position, RECT* screen) {
    RECT bar;
    if (position < 0 || !BarRectOnScreen(frame, &bar))
        return false;
    BarLayout layout = LayoutBar(menu, bar.right - bar.left);
    if (static_cast<std::size_t>(position) >= layout.items.size())
        return false;
    const RECT& item = layout.items[static_cast<std::size_t>(position)];
    *screen = {bar.left + item.left, bar.top + item.top, bar.left + item.right,
               bar.top + item.bottom};
    return true;
}

int BarItemAt(HWND frame, HMENU menu, POINT screen) {
    RECT bar;
    if (!BarRectOnScreen(frame, &bar) || !Contains(bar, screen))
        return -1;
    BarLayout layout = LayoutBar(menu, bar.right - bar.left);
    // The layout's rectangles start at the bar's own corner, so the point is moved there first.
    POINT local{screen.x - bar.left, screen.y - bar.top};
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        if (Contains(layout.items[i], local))
            return static_cast<int>(i);
    }
    return -1;
}

void RepaintBar(HWND frame, HMENU menu, int highlighted) {
    auto found = BarRects().find(frame);
    // A minimised window shows its icon where the bar was.
    if (found == BarRects().end() || !IsWindow(frame) || IsIconic(frame))
        return;
    // The stored rectangle counts from the window's corner, not the client area's, hence the
    // window DC.
    HDC dc = GetWindowDC(frame);
    if (!dc)
        return;
    PaintBar(dc, found->second, menu, highlighted);
    ReleaseDC(frame, dc);
}

// The callback is asked for each frame separately, since windows sharing one menu can have
// different entries highlighted.
void RepaintBarsShowing(HMENU menu, int (*highlighted)(HWND frame)) {
    for (const auto& [frame, rect] : BarRects()) {
        if (GetMenu(frame) == menu)
            RepaintBar(frame, menu, highlighted(frame));
    }
}

}  // namespace win::menus
