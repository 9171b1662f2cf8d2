// The directory view's part of the main window's paint step.
#include <algorithm>
#include <string>
#include <string_view>

#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"
#include "gopher/item_types.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "views/item_cursor.h"
#include "views/view_context.h"
#include "views/view_icons.h"
#include "views/view_queries.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

constexpr char kBusyNotice[] = "(Sorry, I'm thinking...)";

// A system colour index plus one stands in for a brush handle. No GDI object is made, so the
// caller has nothing to delete.
win::HBRUSH WindowColourBrush() {
    return reinterpret_cast<win::HBRUSH>(static_cast<std::uintptr_t>(win::COLOR_WINDOW + 1));
}

void PaintBusyNotice(win::HDC dc) {
    const int iconSize = win::GetSystemMetrics(win::SM_CYICON);
    // The icon keeps the last layout's column; the notice sits in the first row.
    const int y = View.TopMargin;
    win::DrawIcon(dc, View.MarkerX, y, views::ViewIcon(kErrorIcon));
    win::TEXTMETRIC metrics;
    win::GetTextMetrics(dc, &metrics);
    // Leaves the same gap on both sides of the icon: with MarkerX 8 and an icon 32 wide, the text
    // starts at 48.
    const int textX = View.MarkerX + win::GetSystemMetrics(win::SM_CXICON) + View.MarkerX;
    // Centres the text on the icon's height: a 16-pixel font beside a 32-pixel icon starts 8
    // pixels lower. The length leaves out the terminator.
    win::TextOut(dc, textX, y + (iconSize - metrics.tmHeight) / 2, kBusyNotice,
                 static_cast<int>(sizeof kBusyNotice - 1));
}

// With 32-pixel icons and a 16-pixel font, MarkerX is 8 and the row height is raised from 16 to
// 34, which keeps icons in neighbouring rows apart. TypeIconX is 44 on a Gopher+ page, leaving a
// column for the marker, and 8 on others. TopMargin comes last because it is half the final row
// height, here 17.
void ComputeLayout(const DirectoryPage& page, const win::TEXTMETRIC& metrics) {
    const int iconWidth = win::GetSystemMetrics(win::SM_CXICON);
    const int iconHeight = win::GetSystemMetrics(win::SM_CYICON);
    View.RowHeight = metrics.tmHeight + metrics.tmExternalLeading;
    View.AveCharWidth = metrics.tmAveCharWidth;
    // Starts again with each layout; PaintRow raises it as the rows go by.
    View.LongestText = 0;
    View.MarkerX = iconWidth / 4;
    View.TypeIconX = page.gopherPlus ? View.MarkerX + iconWidth + 4 : View.MarkerX;
    if (View.RowHeight < iconHeight + 2)
        View.RowHeight = iconHeight + 2;
    View.TopMargin = View.RowHeight / 2;
}

void ShowPageTitle(const DirectoryPage& page) {
    char caption[FixedString<100>::kCapacity];
    win::GetWindowText(views::MainWindowHandle(), caption, static_cast<int>(sizeof caption));
    // Setting the same caption again would only repaint the frame.
    if (page.display.view() != caption)
        win::SetWindowText(views::MainWindowHandle(), page.display.c_str());
}

// The status bar is invalidated only when the state changes, so the comparison has to come before
// the assignment.
void SetScrollBarShown(int shown) {
    if (View.ScrollBarShown != shown)
        win::InvalidateRect(views::StatusBarHandle(), nullptr, win::TRUE);
    View.ScrollBarShown = shown;
}

// Needs the row height and top margin from ComputeLayout, and divides by the former. With
// ListBottom 376, TopMargin 17 and rows of 34, 359 / 34 gives 10 whole rows. For 25 entries the
// range is then 0 to 15, and position 15 shows the last ten. A count equal to the fit needs no
// bar.
void FitScrollBar(std::int32_t count, const win::RECT& client) {
    View.ListBottom = client.bottom - views::StatusBarHeight();
    const std::int32_t fit = (View.ListBottom - View.TopMargin) / View.RowHeight;
    if (fit < count) {
        View.PageRows = fit;
        win::SetScrollRange(views::MainWindowHandle(), win::SB_VERT, 0, count - fit, win::FALSE);
        win::ShowScrollBar(views::MainWindowHandle(), win::SB_VERT, win::TRUE);
        SetScrollBarShown(1);
    } else {
        View.PageRows = 0;
        win::ShowScrollBar(views::MainWindowHandle(), win::SB_VERT, win::FALSE);
        // A list that fits starts at its first entry; an old position would leave the top rows out
        // of reach with the bar hidden.
        win::SetScrollPos(views::MainWindowHandle(), win::SB_VERT, 0, win::FALSE);
        SetScrollBarShown(0);
    }
}

// The lower-case form of host, or false when it is lower case already.
bool LowerCased(std::string_view host, std::string* lowered) {
    // Works on ASCII letters alone, whatever the locale. When it returns false, lowered is left
    // unchanged.
    if (std::none_of(host.begin(), host.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return false;
    lowered->assign(host);
    for (char& c : *lowered) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return true;
}

// The comparison leaves both hosts in lower case, as the list shows them after.
bool OnAnotherHost(GopherItem& item, DirectoryPage& page) {
    std::string lowered;
    if (LowerCased(item.host().view(), &lowered))
        item.setHost(lowered);
    if (LowerCased(page.host.view(), &lowered))
        page.host = lowered;
    return item.host().view() != page.host.view();
}

int TypeIconOf(GopherItem& item, DirectoryPage& page) {
    // The && keeps hosts from being compared, and so rewritten in lower case, unless DisplayLinks
    // is on and the entry is a directory.
    if (item.type == '1')
        return views::DisplayLinks() && OnAnotherHost(item, page) ? kDirectoryElsewhereIcon
                                                                  : kDirectoryIcon;
    // A type outside the table gives 0, which PaintRow takes as no icon.
    const std::size_t row = ItemTypeIndex(item.type);
    return row < kItemTypeCount ? kFirstItemTypeIcon + static_cast<int>(row) : 0;
}

void PaintRow(win::HDC dc, GopherItem& item, DirectoryPage& page, int textX, int y,
              const win::RECT& clip) {
    const ItemString text = item.display();
    // Measured before the clip test, so a paint that exposes a single row still finds the longest
    // text. Rows starting at or below ListBottom lie under the status bar and are not counted.
    if (y<View.ListBottom&& static_cast<int>(text.size())> View.LongestText)
        View.LongestText = static_cast<int>(text.size());
    const int icon = TypeIconOf(item, page);
    // A line scroll exposes one row: the others are left as they are.
    if (y + View.RowHeight <= clip.top || y >= clip.bottom)
        return;
    if (item.gopherPlus)
        win::DrawIcon(dc, View.MarkerX, y, views::ViewIcon(kGopherPlusMarkerIcon));
    if (icon)
        win::DrawIcon(dc, View.TypeIconX, y, views::ViewIcon(icon));
    win::TextOut(dc, textX, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// The steps depend on each other: the font is selected before it is measured, the layout feeds the
// scroll bar, and the scroll bar settles the position from which the rows are drawn. A page
// without items gets the busy notice and leaves the layout alone.
void PaintDirectory(DirectoryPage* page, win::HDC dc) {
    if (!page)
        return;
    if (!views::CurrentItems()) {
        PaintBusyNotice(dc);
        return;
    }
    win::SetBkColor(dc, win::GetSysColor(win::COLOR_WINDOW));
    win::SetTextColor(dc, win::GetSysColor(win::COLOR_WINDOWTEXT));
    win::HGDIOBJ previousFont =
        views::ViewFont() ? win::SelectObject(dc, views::ViewFont()) : nullptr;
    win::TEXTMETRIC metrics;
    win::GetTextMetrics(dc, &metrics);
    ComputeLayout(*page, metrics);
    // Half an icon's width separates icon and text: with 32-pixel icons and TypeIconX 44, the text
    // starts at 16 + 44 + 32 = 92.
    const int textX = win::GetSystemMetrics(win::SM_CXICON) / 2 + View.TypeIconX +
                      win::GetSystemMetrics(win::SM_CXICON);

    ShowPageTitle(*page);
    win::RECT client;
    // Still valid for the row loop after FitScrollBar, since a vertical bar changes the client
    // area's width and not its bottom.
    win::GetClientRect(views::MainWindowHandle(), &client);
    FitScrollBar(views::ItemCount(), client);

    win::RECT clip;
    win::GetClipBox(dc, &clip);
    // Read after FitScrollBar, which may just have set the position to 0.
    const std::int32_t first = views::ScrollPosition();
    GopherItem* item = first < views::ListLength() ? views::ItemAt(first) : nullptr;
    // Rows go on under the status bar: scrolling moves those pixels up into view.
    for (int y = View.TopMargin; item && y < client.bottom; y += View.RowHeight) {
        PaintRow(dc, *item, *page, textX, y, clip);
        item = item->next;
    }
    // The view font must not stay selected in a device context that belongs to the caller.
    if (previousFont)
        win::SelectObject(dc, previousFont);
}

// Paints over the old frame in the window colour. DrawFocusRect inverts pixels, so drawing it over
// a frame still on screen would remove it; this therefore runs before the rows and DrawFocusFrame
// after them.
void EraseFocusFrame(win::HDC dc) {
    if (View.SelectionShown)
        win::FrameRect(dc, &View.FocusRect, WindowColourBrush());
}

void DrawFocusFrame(win::HDC dc) {
    if (View.SelectionShown)
        win::DrawFocusRect(dc, &View.FocusRect);
}

win::LRESULT ViewEraseBackground(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam) {
    // A minimized window skips the default erase; 0 reports that the background was not erased.
    if (win::IsIconic(hwnd))
        return 0;
    return win::DefWindowProc(hwnd, win::WM_ERASEBKGND, wParam, lParam);
}
