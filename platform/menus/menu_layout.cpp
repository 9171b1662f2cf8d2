/*
 * Computes where the entries of menu bars and pop-ups go, from the text widths and the height of
 * the system font. Both layouts read the entries from the menu store, strip their markers with
 * ParseMenuLabel and use the shared Metrics. The measuring DC and the metrics are made on first
 * use and kept in the subsystem state. The layouts themselves are computed afresh on each call, so
 * they follow changes to the menu.
 */
#include "platform/menus/menu_layout.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/menus/menu_label.h"
#include "platform/menus/menu_state.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"

namespace win::menus {

HDC MeasuringDC() {
    // A reference, so the DC created below is kept for later calls.
    HDC& dc = MenuSubsystem().measuringDC;
    if (!dc) {
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
    }
    return dc;
}

namespace {

MenuMetrics Measure() {
    TEXTMETRIC tm;
    GetTextMetrics(MeasuringDC(), &tm);
    MenuMetrics m;
    m.textHeight = tm.tmHeight;
    m.ascent = tm.tmAscent;
    // At least 1, since paddings and columns are multiples of it.
    m.averageWidth = std::max(1, tm.tmAveCharWidth);
    m.barLineHeight = std::max(GetSystemMetrics(SM_CYMENU), tm.tmHeight + 2);
    m.itemHeight = m.barLineHeight;
    // Half an entry's height but at least 6: an itemHeight of 20 gives 10.
    m.separatorHeight = std::max(6, m.itemHeight / 2);
    m.border = 3;
    m.checkColumn = 2 * m.averageWidth + 4;
    m.shortcutGap = 3 * m.averageWidth;
    m.arrowColumn = 2 * m.averageWidth + 4;
    m.scrollBand = 12;
    return m;
}

}  // namespace

const MenuMetrics& Metrics() {
    std::optional<MenuMetrics>& metrics = MenuSubsystem().metrics;
    if (!metrics)
        metrics = Measure();
    return *metrics;
}

int TextWidth(std::string_view text) {
    if (text.empty())
        return 0;
    SIZE size;
    GetTextExtentPoint(MeasuringDC(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Rectangles count from the bar's top left corner, with one for each entry, separators included,
// so an index here is also the menu position.
BarLayout LayoutBar(HMENU handle, int width) {
    BarLayout layout;
    const Menu* menu = FindMenu(handle);
    const MenuMetrics& m = Metrics();
    int lines = 1;
    if (menu) {
        int x = 0;
        int line = 0;
        std::size_t helpFrom = menu->items.size();
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            const MenuItem& item = menu->items[i];
            int w = TextWidth(ParseMenuLabel(item.text).label) + 2 * m.averageWidth;
            if (item.flags & MF_SEPARATOR)
                w = m.averageWidth;
            bool breaks = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
            // The x > 0 test keeps an entry wider than the bar from leaving an empty line before
            // it. With width 100, entries of 60 and 50 take two lines.
            if (x > 0 && (breaks || x + w > width)) {
                ++line;
                x = 0;
            }
            if ((item.flags & MF_HELP) && helpFrom == menu->items.size())
                helpFrom = i;
            int top = line * m.barLineHeight;
            layout.items.push_back({x, top, x + w, top + m.barLineHeight});
            x += w;
        }
        lines = line + 1;
        // The help entry and those after it move to the right end of their line.
        if (helpFrom < layout.items.size()) {
            // The space right of the last entry: width 300 and a last right edge of 180 move the
            // group by 120. Help entries on earlier lines stay where they are.
            int shift = width - layout.items.back().right;
            for (std::size_t i = helpFrom; i < layout.items.size(); ++i) {
                if (layout.items[i].top != layout.items.back().top)
                    continue;
                if (shift > 0) {
                    layout.items[i].left += shift;
                    layout.items[i].right += shift;
                }
            }
        }
    }
    // An empty or unknown menu still gets one line.
    layout.height = lines * m.barLineHeight + GetSystemMetrics(SM_CYBORDER);
    return layout;
}

PopupLayout LayoutPopup(HMENU handle) {
    PopupLayout layout;
    const MenuMetrics& m = Metrics();
    const Menu* menu = FindMenu(handle);
    int labels = 0;
    int shortcuts = 0;
    int y = 0;
    // tops holds one more value than there are entries, so entry i spans tops[i] to tops[i + 1].
    // Entry, separator, entry with heights 20 and 10 give 0, 20, 30, 50.
    layout.tops.push_back(0);
    if (menu) {
        layout.tops.reserve(menu->items.size() + 1);
        for (const MenuItem& item : menu->items) {
            if (item.flags & MF_SEPARATOR) {
                y += m.separatorHeight;
            } else {
                MenuLabel label = ParseMenuLabel(item.text);
                labels = std::max(labels, TextWidth(label.label));
                shortcuts = std::max(shortcuts, TextWidth(label.shortcut));
                y += m.itemHeight;
            }
            layout.tops.push_back(y);
        }
    }
    layout.contentHeight = y;
    layout.labelX = m.border + m.checkColumn;
    // The gap is added only if some entry has a shortcut.
    int shortcutPart = shortcuts > 0 ? m.shortcutGap + shortcuts : 0;
    // With averageWidth 8, labels 60 and shortcuts 50, labelX is 3 + 20 = 23, the width 23 + 60 +
    // 74 + 20 + 3 = 180 and shortcutRight 157.
    layout.width = layout.labelX + labels + shortcutPart + m.arrowColumn + m.border;
    layout.shortcutRight = layout.width - m.border - m.arrowColumn;
    return layout;
}

}  // namespace win::menus
