// The tracked menu under the mouse: what a point hits, hovering, pressing,
// releasing and the scroll bands.
#include <algorithm>
#include <vector>

#include "platform/menus/bar_geometry.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/popup_window.h"
#include "platform/menus/system_menu.h"
#include "platform/user/user.h"

namespace win::menus::tracking {
namespace {

// Right and bottom edges are outside, so two rectangles that share an edge never both claim a
// point.
bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// Searches from the innermost pop-up outwards, because a submenu may lie over its parent, and then
// tries the system box and the bar. A point on a pop-up that meets neither an entry nor a band
// gives Target::None with that pop-up's level, so nothing underneath is hit.
Hit Tracker::hitTest(POINT p) const {
    for (std::size_t i = levels_.size(); i-- > 0;) {
        const Level& level = *levels_[i];
        if (!Contains(level.screen, p))
            continue;
        Hit hit{Target::None, static_cast<int>(i), -1};
        int top = level.screen.top + ContentTop(level.view);
        int y = p.y - top;
        if (level.view.scrollable && y < 0)
            return {Target::ScrollUp, hit.level, -1};
        if (level.view.scrollable && y >= level.view.visibleHeight)
            return {Target::ScrollDown, hit.level, -1};
        const std::vector<int>& tops = level.view.layout.tops;
        // Turns the window offset into a position in the whole content. With tops 0, 20, 40, 60
        // and scroll 20, y = 5 gives content 25; upper_bound stops at 40, index 2, so the item is
        // 1.
        int content = y + level.view.scroll;
        auto it = std::upper_bound(tops.begin(), tops.end(), content);
        int item = static_cast<int>(it - tops.begin()) - 1;
        // tops also holds the bottom edge of the last entry, so a point past it yields an index
        // equal to the item count, which must be refused.
        if (y >= 0 && item >= 0 && item < ItemCount(level.view.menu)) {
            hit = {Target::Item, static_cast<int>(i), item};
        }
        return hit;
    }
    if (onSystemBox(p))
        return {Target::SystemBox, -1, -1};
    int item = BarItemAt(frame_, bar_, p);
    if (item >= 0)
        return {Target::Bar, -1, item};
    return {};
}

void Tracker::onMouse(const MSG& msg) {
    Hit hit = hitTest(msg.pt);
    // This comes before the switch because handling the message may close pop-ups, and hit.level
    // indexes levels_ as it stands now.
    updateScrollBands(hit);
    switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            onHover(hit);
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            keyboard_ = false;
            buttonDown_ = true;
            onPress(hit);
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            onRelease(hit);
            // Cleared only after onRelease, which reads it to tell the end of a press from a stray
            // release.
            buttonDown_ = false;
            break;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            if (hit.target == Target::None)
                done_ = true;
            break;
        case WM_MOUSEWHEEL:
            if (!levels_.empty()) {
                // The high word is signed, 120 to a notch. One notch up gives 1 and scrolls by -3
                // entries; two notches down, -240, scroll by 6. The innermost pop-up scrolls
                // wherever the pointer is.
                int notches =
                    static_cast<short>(HIWORD(static_cast<std::uintptr_t>(msg.wParam))) / 120;
                scrollBy(*levels_.back(), -3 * notches);
            }
            break;
        default:
            break;
    }
}

void Tracker::onHover(const Hit& hit) {
    if (hit.target == Target::Bar) {
        // Moving along the bar swaps pop-ups once one is open (or the button is held).
        if (hit.item != barItem_ && (!levels_.empty() || buttonDown_)) {
            keyboard_ = false;
            selectBar(hit.item, true);
        }
        return;
    }
    if (hit.target == Target::Item) {
        keyboard_ = false;
        auto index = static_cast<std::size_t>(hit.level);
        // Closes the levels deeper than the pointer needs. With levels 0 to 2 open and the pointer
        // on level 0, the entry that owns level 1 closes from 2 and keeps its submenu; another
        // entry closes from 1.
        closeFrom(index + 1 + (isOpenSubmenu(index, hit.item) ? 1 : 0));
        selectInLevel(index, hit.item);
        const MenuItem* entry = ItemOf(levels_[index]->view.menu, hit.item);
        // The size test holds only when no submenu is left open below this level, so hovering over
        // the owner of an open submenu does not open it twice.
        if (entry && (entry->flags & MF_POPUP) && levels_.size() == index + 1)
            openSubmenu(index, hit.item);
        return;
    }
    // Off the menu, the pointer clears the selection, but not during keyboard use, when a small
    // mouse move would otherwise undo a choice made with the arrows.
    if (hit.target == Target::None && !levels_.empty() && !keyboard_) {
        std::size_t last = levels_.size() - 1;
        if (!isOpenSubmenu(last, levels_[last]->view.selected))
            selectInLevel(last, -1);
    }
}

// Compares menu handles: the entry's own pop-up must be the menu shown at the next level.
bool Tracker::isOpenSubmenu(std::size_t level, int item) const {
    if (level + 1 >= levels_.size() || item < 0)
        return false;
    const MenuItem* entry = ItemOf(levels_[level]->view.menu, item);
    return entry && (entry->flags & MF_POPUP) && entry->popup == levels_[level + 1]->view.menu;
}

void Tracker::onPress(const Hit& hit) {
    switch (hit.target) {
        case Target::None:
            done_ = true;
            break;
        case Target::Bar:
            if (hit.item == barItem_ && !levels_.empty()) {
                // The press only marks the open title. The release on the same title closes the
                // menu, and a release elsewhere drops the mark.
                closingByBar_ = true;
            } else {
                selectBar(hit.item, true);
            }
            break;
        case Target::Item:
            // A press on an entry selects it or opens its submenu, as hovering does; onRelease
            // activates it.
            onHover(hit);
            break;
        case Target::ScrollUp:
        case Target::ScrollDown:
            scrollBy(*levels_[hit.level], hit.target == Target::ScrollUp ? -1 : 1);
            break;
        case Target::SystemBox:
            onSystemBoxPress();
            break;
    }
}

// Tracking the bar, the frame knows where its box is.
bool Tracker::onSystemBox(POINT p) const {
    if (system_)
        return Contains(box_, p);
    // WM_NCHITTEST takes screen coordinates, which msg.pt already holds.
    return hasSystemMenu() &&
           SendMessage(frame_, WM_NCHITTEST, 0, MAKEPOINTLPARAM(p.x, p.y)) == HTSYSMENU;
}

// From the bar, the box opens the system menu as a bar title opens its
// pop-up. The press that opened the menu and this one make a double click.
void Tracker::onSystemBoxPress() {
    bool soon = GetMessageTime() - openedAt_ <= GetDoubleClickTime();
    if (!onSystem_) {
        // Ends this loop with toSystemMenu_ set, to record that the system menu is to follow.
        toSystemMenu_ = true;
        done_ = true;
    } else if (!keyboardOpened_ && soon && doubleClick_ != 0) {
        choose(doubleClick_);
    } else {
        closingByBar_ = true;
    }
}

void Tracker::onRelease(const Hit& hit) {
    switch (hit.target) {
        case Target::Item:
            activate(hit.level, hit.item);
            break;
        case Target::Bar:
            if (closingByBar_ && hit.item == barItem_) {
                // The mark from onPress is needed here, or the release of the click that first
                // opened a title would close it again.
                done_ = true;
            } else if (const MenuItem* entry = ItemOf(bar_, hit.item);
                       entry && !(entry->flags & MF_POPUP)) {
                // A bar entry without a pop-up acts as a command, and does so on release.
                activate(-1, hit.item);
            }
            break;
        case Target::SystemBox:
            if (closingByBar_)
                done_ = true;
            break;
        case Target::None:
            // A press dragged off the bar and the pop-ups closes the menu.
            if (buttonDown_)
                done_ = true;
            break;
        // Releasing on a scroll band leaves the menu open.
        default:
            break;
    }
    // Reset on every release, whatever it hit, so a mark cannot carry over to the next click.
    closingByBar_ = false;
}

// A hit names one level, so at most one pop-up scrolls by timer; the others are stopped, which
// also covers a pointer that has just left a band.
void Tracker::updateScrollBands(const Hit& hit) {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        Level& level = *levels_[i];
        bool onBand = static_cast<int>(i) == hit.level &&
                      (hit.target == Target::ScrollUp || hit.target == Target::ScrollDown);
        if (onBand) {
            // The direction is set before the timer starts, so it is in place for the first tick.
            level.scrollingUp = hit.target == Target::ScrollUp;
            StartScrollTimer(level.window);
        } else {
            StopScrollTimer(level.window);
        }
    }
}

}  // namespace win::menus::tracking
