#include "platform/menus/popup_placement.h"

#include <algorithm>
#include <vector>

#include "platform/menus/menu_layout.h"
#include "platform/user/user.h"

namespace win::menus {

int PopupWindowHeight(const PopupView& view) {
    const MenuMetrics& m = Metrics();
    return view.visibleHeight + 2 * m.border + (view.scrollable ? 2 * m.scrollBand : 0);
}

void ClampPopupScroll(PopupView& view) {
    int most = std::max(0, view.layout.contentHeight - view.visibleHeight);
    view.scroll = std::clamp(view.scroll, 0, most);
}

void ScrollPopupToItem(PopupView& view, int item) {
    if (!view.scrollable || item < 0)
        return;
    const std::vector<int>& tops = view.layout.tops;
    if (tops[item] < view.scroll)
        view.scroll = tops[item];
    if (tops[item + 1] > view.scroll + view.visibleHeight)
        view.scroll = tops[item + 1] - view.visibleHeight;
    ClampPopupScroll(view);
}

// Lays the pop-up out and finds its place on the screen. A pop-up of the
// bar never covers the bar: it hangs below it, or stands above it when
// there is more room there, and scrolls when it fits in neither.
RECT PlacePopup(PopupView& view, const Placement& p) {
    const MenuMetrics& m = Metrics();
    view.layout = LayoutPopup(view.menu);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int whole = view.layout.contentHeight + 2 * m.border;
    int below = screenHeight - p.where.y;
    bool upward = false;
    int room = screenHeight;
    if (p.above >= 0) {
        upward =
            p.preferAbove ? whole <= p.above || p.above > below : whole > below && p.above > below;
        room = upward ? p.above : below;
    }
    view.scrollable = whole > room;
    view.visibleHeight = view.scrollable
                             ? std::max(m.itemHeight, room - 2 * m.border - 2 * m.scrollBand)
                             : view.layout.contentHeight;
    ClampPopupScroll(view);
    int width = view.layout.width;
    int height = PopupWindowHeight(view);
    int x = p.where.x;
    if (x + width > screenWidth)
        x = p.cascade ? p.leftEdge - width : screenWidth - width;
    int y = upward ? p.above - height : p.where.y;
    if (y + height > screenHeight)
        y = screenHeight - height;
    x = std::max(0, x);
    y = std::max(0, y);
    return {x, y, x + width, y + height};
}

}  // namespace win::menus
