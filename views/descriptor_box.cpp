/*
 * Keeps a modeless window describing whatever the main list has selected, or the page itself.
 * ToggleDescriptorBox creates or destroys it, and its handle is shared through views from
 * WM_INITDIALOG until WM_DESTROY. The description is not cached: each WM_PAINT chooses the item
 * afresh and rewrites the caption, fields, icon and marker, so invalidating the box is enough to
 * refresh it. DBM_DOCK puts it back under the main window.
 */
#include "views/descriptor_box.h"

#include <cstdint>
#include <string>

#include "gopher/directory_page.h"
#include "gopher/gopher_item.h"
#include "gopher/item_types.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "views/dialog_placement.h"
#include "views/help_button.h"
#include "views/item_cursor.h"
#include "views/view_context.h"
#include "views/view_icons.h"
#include "views/view_queries.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

// The "Unsupported type" row, a blank's, also stands for a type character
// that is in no row of the table.
constexpr std::size_t kUnsupportedTypeRow = ItemTypeIndex(' ');

HelpButton descriptorHelp;

// The selected entry while the selection is live, else a directory item
// made from the page itself, which the caller frees (*made).
const GopherItem* DescribedItem(GopherItem** made) {
    *made = nullptr;
    // SelectedRow is relative to the scroll position: scrolled to 10 with row 3 selected, the
    // entry is 13. If no entry is found there, the page is described instead.
    if (View.SelectionShown) {
        if (const GopherItem* item = views::ItemAt(views::ScrollPosition() + View.SelectedRow))
            return item;
    }
    *made = NewItemForPage(*views::CurrentPage());
    return *made;
}

// An index at or past kItemTypeCount means the type is not in the table, so the result can index
// ItemTypeTable directly.
std::size_t TypeRow(char type) {
    const std::size_t row = ItemTypeIndex(type);
    return row < kItemTypeCount ? row : kUnsupportedTypeRow;
}

// Fills the square first, since the transparent parts of an icon would let the previous type's
// icon show through. The brush is made for each paint and has to be deleted each time.
void PaintTypeIcon(win::HWND box, std::size_t row) {
    win::HDC dc = win::GetDC(box);
    win::HBRUSH window = win::CreateSolidBrush(win::GetSysColor(win::COLOR_WINDOW));
    win::FillRect(dc, &kDescriptorIconSquare, window);
    win::DeleteObject(window);
    win::DrawIcon(dc, kDescriptorIconSquare.left, kDescriptorIconSquare.top,
                  views::ViewIcon(kFirstItemTypeIcon + static_cast<int>(row)));
    win::ReleaseDC(box, dc);
}

// Showing or hiding a child repaints the box under it: only a change does,
// so that the paint does not ask for itself again.
void ShowMarker(win::HWND box, bool shown) {
    win::HWND marker = win::GetDlgItem(box, kDescriptorGopherPlusMarker);
    if ((win::IsWindowVisible(marker) != 0) != shown)
        win::ShowWindow(marker, shown ? win::SW_SHOW : win::SW_HIDE);
}

void Describe(win::HWND box, const GopherItem& item) {
    win::SetWindowText(box, item.display().c_str());
    // A zero type makes an empty string instead of one holding a NUL character.
    const std::string type(item.type ? 1 : 0, item.type);
    win::SetDlgItemText(box, kDescriptorTypeField, type.c_str());
    const std::size_t row = TypeRow(item.type);
    PaintTypeIcon(box, row);
    win::SetDlgItemText(box, kDescriptorTypeNameField, ItemTypeTable[row].name);
    win::SetDlgItemText(box, kDescriptorHostField, item.host().c_str());
    // The cast shows a port stored as a negative 16-bit number by its unsigned value: -15536
    // appears as 50000.
    win::SetDlgItemInt(box, kDescriptorPortField, static_cast<std::uint16_t>(item.port),
                       win::FALSE);
    win::SetDlgItemText(box, kDescriptorSelectorField, item.selector().c_str());
    ShowMarker(box, item.gopherPlus != 0);
}

// While a transfer runs the list may be on its way out: the fields keep
// the last entry described.
void Paint(win::HWND box) {
    // Both tests must come before DescribedItem, which reads the list and dereferences the current
    // page.
    if (views::Busy() || !views::CurrentPage()) {
        win::SetWindowText(box, kNoSelectionCaption);
        return;
    }
    GopherItem* made = nullptr;
    const GopherItem* item = DescribedItem(&made);
    if (item)
        Describe(box, *item);
    // Null when the item belongs to the list, so only an item made from the page is freed here.
    delete made;
}

win::BOOL DescriptorBoxProc(win::HWND box, win::UINT message, win::WPARAM, win::LPARAM lParam) {
    switch (message) {
        case win::WM_INITDIALOG:
            views::SetDescriptorBoxHandle(box);
            descriptorHelp = {};
            PlaceDialogByMainWindow(box, DockedDescriptorOrigin);
            return win::FALSE;
        case DBM_DOCK:
            PlaceDialogByMainWindow(box, DockedDescriptorOrigin);
            return win::TRUE;
        case win::WM_PAINT:
            Paint(box);
            // FALSE passes WM_PAINT on to the default dialog handling, which validates the window.
            // Reported as handled, the message would keep coming back.
            return win::FALSE;
        case win::WM_DESTROY:
            ReleaseHelpIcons(&descriptorHelp);
            // Clears the shared handle only while it still names this window.
            if (views::DescriptorBoxHandle() == box)
                views::SetDescriptorBoxHandle(nullptr);
            return win::FALSE;
        default:
            // Enter and Escape arrive as commands, and change nothing here.
            return HelpButtonMouse(box, &descriptorHelp, message, lParam, kDescriptorHelpContext);
    }
}

void Open(win::HWND mainWindow, win::HMENU menu) {
    const auto instance =
        reinterpret_cast<win::HINSTANCE>(win::GetWindowLongPtr(mainWindow, win::GWL_HINSTANCE));
    // WM_INITDIALOG runs inside this call and stores the handle, so it is not stored again here.
    // On failure the menu entry stays unchecked.
    win::HWND box = win::CreateDialog(
        instance, win::MAKEINTRESOURCE(static_cast<win::WORD>(kDescriptorBoxDialog)), mainWindow,
        DescriptorBoxProc);
    if (!box)
        return;
    win::CheckMenuItem(menu, kCmdDescriptorBox, win::MF_BYCOMMAND | win::MF_CHECKED);
    win::SetFocus(mainWindow);
}

void Close(win::HMENU menu) {
    win::CheckMenuItem(menu, kCmdDescriptorBox, win::MF_BYCOMMAND | win::MF_UNCHECKED);
    // DestroyWindow sends WM_DESTROY before it returns, and that releases the help icons while the
    // box still exists.
    if (views::DescriptorBoxHandle())
        win::DestroyWindow(views::DescriptorBoxHandle());
    views::SetDescriptorBoxHandle(nullptr);
}

}  // namespace

win::POINT DockedDescriptorOrigin(const win::RECT& mainWindow, const win::RECT& box) {
    return {CenteredDialogOrigin(mainWindow, box).x, mainWindow.bottom};
}

void ToggleDescriptorBox(win::HWND mainWindow) {
    win::HMENU menu = win::GetMenu(mainWindow);
    // DescriptorBoxChecked decides the direction, so Open and Close both have to keep the menu's
    // check mark in step with the box.
    if (views::DescriptorBoxChecked())
        Close(menu);
    else
        Open(mainWindow, menu);
    win::InvalidateRect(views::StatusBarHandle(), nullptr, win::TRUE);
}
