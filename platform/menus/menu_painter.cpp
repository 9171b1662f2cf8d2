/*
 * Draws a menu bar or one pop-up into a device context from a finished layout, the highlighted
 * entry and the scroll position. PaintBar and PaintPopup set transparent text and the System font,
 * paint the background, then go through the entries. Frames, arrows, check marks and underlines
 * are built from filled rectangles, so no pens are needed. Colors are read with GetSysColor at
 * each paint, and nothing is kept between calls.
 */
#include "platform/menus/menu_painter.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/menus/menu_label.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menus.h"

namespace win::menus {
namespace {

void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// FillRect leaves out the right and bottom edges, so 1 is added to make both end points part of
// the line: (3,5) to (3,7) fills {3,5,4,8}, one pixel by three. It suits horizontal and vertical
// lines only, as a slanted pair of points would fill their whole bounding box.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
    Fill(dc, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1},
         color);
}

void Text(HDC dc, int x, int y, std::string_view text, COLORREF color) {
    if (text.empty())
        return;
    SetTextColor(dc, color);
    TextOut(dc, x, y, text.data(), static_cast<int>(text.size()));
}

void Label(HDC dc, int x, int y, const MenuLabel& label, COLORREF color) {
    Text(dc, x, y, label.label, color);
    if (label.mnemonicLength == 0)
        return;
    std::string_view all = label.label;
    // The underline is placed by measuring the text before the mnemonic, so it is right only while
    // dc has the same font that TextWidth measures with.
    int left = x + TextWidth(all.substr(0, label.mnemonicStart));
    int width = TextWidth(all.substr(label.mnemonicStart, label.mnemonicLength));
    int under = y + Metrics().ascent + 1;
    // Line includes its last pixel, hence the - 1: a width of 8 at left 20 covers 20 to 27. A
    // mnemonic measured as 0 wide still gets one pixel.
    Line(dc, left, under, left + std::max(1, width) - 1, under, color);
}

// Grayed text is etched: a light copy one pixel down and right, when the
// background is dark enough for it to show.
void GrayedLabel(HDC dc, int x, int y, const MenuLabel& label, bool onHighlight) {
    if (!onHighlight && GetSysColor(COLOR_MENU) != GetSysColor(COLOR_BTNHIGHLIGHT))
        Label(dc, x + 1, y + 1, label, GetSysColor(COLOR_BTNHIGHLIGHT));
    // Drawn second, so the gray text covers the light copy where the two overlap.
    Label(dc, x, y, label, GetSysColor(COLOR_GRAYTEXT));
}

// Seven columns, each three pixels tall, with kDrop giving each column's top. The first covers y +
// 2 to y + 4, the lowest y + 4 to y + 6 and the last y to y + 2, so the mark fills a 7 by 7 box.
void CheckMark(HDC dc, int x, int y, COLORREF color) {
    static constexpr int kDrop[] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) {
        int top = y + kDrop[i];
        Line(dc, x + i, top, x + i, top + 2, color);
    }
}

// Columns of 7, 5, 3 and 1 pixels centered on midY make a triangle pointing right.
void CascadeArrow(HDC dc, int x, int midY, COLORREF color) {
    for (int i = 0; i < 4; ++i)
        Line(dc, x + i, midY - 3 + i, x + i, midY + 3 - i, color);
}

void RaisedFrame(HDC dc, const RECT& r) {
    COLORREF light = GetSysColor(COLOR_BTNFACE);
    COLORREF white = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF dark = GetSysColor(COLOR_WINDOWFRAME);
    // The light lines stop one pixel short, leaving the top-right and bottom-left corners to the
    // dark lines. The inner ring shares its corners the same way.
    Line(dc, r.left, r.top, r.right - 2, r.top, light);
    Line(dc, r.left, r.top, r.left, r.bottom - 2, light);
    Line(dc, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, dark);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom - 1, dark);
    Line(dc, r.left + 1, r.top + 1, r.right - 3, r.top + 1, white);
    Line(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom - 3, white);
    Line(dc, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, shadow);
    Line(dc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, shadow);
}

void ScrollArrow(HDC dc, const RECT& band, bool up) {
    int mid = (band.left + band.right) / 2;
    int y = (band.top + band.bottom) / 2 + (up ? -2 : 2);
    COLORREF color = GetSysColor(COLOR_MENUTEXT);
    // Rows of 1, 3, 5 and 7 pixels grow away from the tip. With the band's middle at 10, the up
    // arrow takes rows 8 to 11 and the down arrow rows 12 back to 9.
    for (int i = 0; i < 4; ++i) {
        int row = up ? y + i : y - i;
        Line(dc, mid - i, row, mid + i, row, color);
    }
}

void PopupEntry(HDC dc, const PopupView& view, const MenuItem& item, const RECT& r, bool selected) {
    const MenuMetrics& m = Metrics();
    if (item.flags & MF_SEPARATOR) {
        int y = (r.top + r.bottom) / 2 - 1;
        Line(dc, r.left + 1, y, r.right - 2, y, GetSysColor(COLOR_BTNSHADOW));
        Line(dc, r.left + 1, y + 1, r.right - 2, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        return;
    }
    bool grayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (selected)
        Fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    MenuLabel label = ParseMenuLabel(item.text);
    int y = r.top + (r.bottom - r.top - m.textHeight) / 2;
    if (grayed) {
        GrayedLabel(dc, view.layout.labelX, y, label, selected);
        MenuLabel shortcut;
        shortcut.label = label.shortcut;
        GrayedLabel(dc, view.layout.shortcutRight - TextWidth(label.shortcut), y, shortcut,
                    selected);
        // The check mark and cascade arrow below use this color too, so they turn gray with the
        // label, even on the highlight.
        text = GetSysColor(COLOR_GRAYTEXT);
    } else {
        Label(dc, view.layout.labelX, y, label, text);
        Text(dc, view.layout.shortcutRight - TextWidth(label.shortcut), y, label.shortcut, text);
    }
    int mid = (r.top + r.bottom) / 2;
    if (item.flags & MF_CHECKED)
        CheckMark(dc, m.border + (m.checkColumn - 7) / 2, mid - 4, text);
    if (item.flags & MF_POPUP)
        CascadeArrow(dc, r.right - m.arrowColumn / 2 - 2, mid, text);
}

}  // namespace

// Tracker::itemRect adds this same offset, so the rectangles it reports match what is painted.
int ContentTop(const PopupView& view) {
    return Metrics().border + (view.scrollable ? Metrics().scrollBand : 0);
}

void PaintBar(HDC dc, const RECT& bar, HMENU handle, int highlighted) {
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // Done before the lookup, so a stale menu handle still gives a blank bar.
    Fill(dc, bar, GetSysColor(COLOR_MENU));
    const Menu* menu = FindMenu(handle);
    if (!menu)
        return;
    BarLayout layout = LayoutBar(handle, bar.right - bar.left);
    Line(dc, bar.left, bar.bottom - 1, bar.right - 1, bar.bottom - 1,
         GetSysColor(COLOR_WINDOWFRAME));
    const MenuMetrics& m = Metrics();
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        // Skipped without renumbering: i must stay the entry's position for both layout.items and
        // highlighted.
        if (item.flags & MF_SEPARATOR)
            continue;
        RECT r = layout.items[i];
        r = {r.left + bar.left, r.top + bar.top, r.right + bar.left, r.bottom + bar.top};
        bool selected = static_cast<int>(i) == highlighted || (item.flags & MF_HILITE);
        if (selected)
            Fill(dc, r, GetSysColor(COLOR_HIGHLIGHT));
        MenuLabel label = ParseMenuLabel(item.text);
        int y = r.top + (r.bottom - r.top - m.textHeight) / 2;
        int x = r.left + m.averageWidth;
        if (item.flags & (MF_GRAYED | MF_DISABLED)) {
            GrayedLabel(dc, x, y, label, selected);
        } else {
            Label(dc, x, y, label, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        }
    }
}

void PaintPopup(HDC dc, const PopupView& view, int clientHeight) {
    const MenuMetrics& m = Metrics();
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT whole{0, 0, view.layout.width, clientHeight};
    Fill(dc, whole, GetSysColor(COLOR_MENU));
    RaisedFrame(dc, whole);
    const Menu* menu = FindMenu(view.menu);
    if (!menu)
        return;
    int top = ContentTop(view);
    int bottom = top + view.visibleHeight;
    if (view.scrollable) {
        ScrollArrow(dc, {0, m.border, view.layout.width, top}, true);
        ScrollArrow(dc, {0, bottom, view.layout.width, bottom + m.scrollBand}, false);
    }
    // An entry scrolled partly out of sight would otherwise paint over the frame or the arrow
    // bands, which are therefore drawn before the clip is narrowed.
    IntersectClipRect(dc, m.border, top, view.layout.width - m.border, bottom);
    // Only the entries in sight are drawn, so a pop-up of any length paints fast.
    const std::vector<int>& tops = view.layout.tops;
    // Finds the last entry whose top is at or above the scroll position. With tops 0, 20, 40, 60
    // and scroll 25, upper_bound gives index 2, so drawing starts at entry 1, five pixels above
    // the content band.
    auto first = std::upper_bound(tops.begin(), tops.end(), view.scroll) - tops.begin() - 1;
    for (std::size_t i = static_cast<std::size_t>(std::max<long>(0, first)); i < menu->items.size();
         ++i) {
        int y = top + tops[i] - view.scroll;
        if (y >= bottom)
            break;
        // Reads one top past the entry, so the layout must hold one more top than the menu has
        // entries.
        RECT r{m.border, y, view.layout.width - m.border, top + tops[i + 1] - view.scroll};
        PopupEntry(dc, view, menu->items[i], r, static_cast<int>(i) == view.selected);
    }
}

}  // namespace win::menus
