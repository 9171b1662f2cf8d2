/*
 * Answers the views' questions from the main window, its menu and the current page at each call,
 * while RowOfPoint relies on the layout values that painting leaves in View.
 */
#include "views/view_queries.h"

#include "gopher/directory_page.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "views/item_cursor.h"
#include "views/view_context.h"
#include "views/view_state.h"
#include "views/views.h"

namespace views {

win::HINSTANCE ProgramInstance() {
    return reinterpret_cast<win::HINSTANCE>(
        win::GetWindowLongPtr(MainWindowHandle(), win::GWL_HINSTANCE));
}

std::int32_t ScrollPosition() {
    return win::GetScrollPos(MainWindowHandle(), win::SB_VERT);
}

std::int32_t ItemCount() {
    const DirectoryPage* page = views::CurrentPage();
    if (!page)
        return 0;
    const std::int32_t length = ListLength();
    // The page's count is taken only when the list is at least that long: a count of 12 with 9
    // items listed gives 9.
    if (page->itemCount > 0 && page->itemCount <= length)
        return page->itemCount;
    return length;
}

bool DescriptorBoxChecked() {
    win::HMENU menu = win::GetMenu(MainWindowHandle());
    if (!menu)
        return false;
    const win::UINT state = win::GetMenuState(menu, kCmdDescriptorBox, win::MF_BYCOMMAND);
    // The missing-item value is ruled out first, as its set bits would pass for a check mark.
    return state != win::kNoMenuItem && (state & win::MF_CHECKED) != 0;
}

bool MainWindowMinimised() {
    return win::IsIconic(MainWindowHandle()) != 0;
}

std::int32_t RowOfPoint(int y) {
    // RowHeight is 0 until a paint sets it; 1 avoids a division by zero.
    const int rowHeight = View.RowHeight > 0 ? View.RowHeight : 1;
    // With TopMargin 4 and RowHeight 16, y = 20 gives row 1 and y = 3 gives -1, where plain
    // division would give 0.
    const int offset = y - View.TopMargin;
    // Floor division, so that the whole top margin gives -1.
    return offset >= 0 ? offset / rowHeight : -((-offset + rowHeight - 1) / rowHeight);
}

}  // namespace views
