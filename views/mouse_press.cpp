// A mouse press in the list selects the row under it; Up and Down come here too.
#include "gopher/gopher_item.h"
#include "gopher/item_types.h"
#include "resources/resource_ids.h"
#include "views/item_cursor.h"
#include "views/view_context.h"
#include "views/view_queries.h"
#include "views/view_state.h"
#include "views/views.h"

void ViewMouseDown(win::HWND hwnd, win::LPARAM lParam) {
    if (!views::PageShown() || views::Busy() || win::IsIconic(hwnd))
        return;
    if (!views::HasItems())
        return;
    // Signed: Up on the first row sends a point above the list.
    int x = static_cast<short>(win::LOWORD(static_cast<win::WPARAM>(lParam)));
    const int y = static_cast<short>(win::HIWORD(static_cast<win::WPARAM>(lParam)));

    const std::int32_t position = views::ScrollPosition();
    std::int32_t row = views::RowOfPoint(y);
    if (position + row > views::ItemCount() - 1)
        row = views::ItemCount() - 1 - position;
    SetSelection(row, 0, x);
    View.CurrentItem = views::ItemAt(position + row);
    // Left of the type icon on an ordinary item means its text.
    if (x < View.TypeIconX && !View.CurrentItem->gopherPlus)
        x = View.TypeIconX;
    View.SelectedRow = SetSelection(row, 1, x);
    View.HelpContext = x < View.TypeIconX
                           ? kMarkerHelpContext
                           : static_cast<win::DWORD>(ItemTypeIndex(View.CurrentItem->type));
}
