/*
 * Moves one bookmark between a GopherItem and the dialog's controls. FillTypeBox has to run first,
 * because ShowDetails and ReadDetails treat a row number of the type box as a row of
 * ItemTypeTable. Ports are unsigned numbers on screen and signed 16-bit values in the record, so
 * both directions cast through uint16_t.
 */
#include "dialogs/bookmark_details.h"

#include <cstdint>

#include "gopher/item_types.h"
#include "gopher/ports.h"
#include "platform/dialogs/dialogs.h"

namespace {

constexpr int kEditFields[] = {kBookmarkNameField, kBookmarkHostField, kBookmarkPortField,
                               kBookmarkSelectorField};

// Capacity counts the closing NUL, so a field of capacity 10 yields at most 9 characters and
// longer text is cut.
template <std::size_t Capacity>
struct FieldText {
    char text[Capacity] = {};
    FieldText(win::HWND dialog, int id) {
        win::GetDlgItemText(dialog, id, text, static_cast<int>(Capacity));
    }
};

std::int16_t ReadPort(win::HWND dialog) {
    win::BOOL translated = win::FALSE;
    const win::UINT port = win::GetDlgItemInt(dialog, kBookmarkPortField, &translated, win::FALSE);
    // An empty or non-numeric field leaves translated false.
    if (!translated || port > kHighestPort)
        return 0;
    // A typed 50000 is stored as -15536, and ShowDetails turns it back into 50000.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(port));
}

char ChosenType(win::HWND dialog, char typeWhenNoneChosen) {
    const auto row = win::SendDlgItemMessage(dialog, kBookmarkTypeBox, win::CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is selected.
    if (row < 0 || static_cast<std::size_t>(row) >= kItemTypeCount)
        return typeWhenNoneChosen;
    return ItemTypeTable[static_cast<std::size_t>(row)].type;
}

}  // namespace

void FillTypeBox(win::HWND dialog) {
    for (const ItemTypeRow& row : ItemTypeTable)
        win::SendDlgItemMessage(dialog, kBookmarkTypeBox, win::CB_ADDSTRING, 0,
                                reinterpret_cast<win::LPARAM>(row.name));
}

void SetDetailsReadOnly(win::HWND dialog, bool readOnly) {
    const win::WPARAM flag = readOnly ? 1 : 0;
    for (int id : kEditFields)
        win::SendDlgItemMessage(dialog, id, win::EM_SETREADONLY, flag, 0);
    win::SendDlgItemMessage(dialog, kBookmarkTypeBox, win::EM_SETREADONLY, flag, 0);
}

void ShowDetails(win::HWND dialog, const GopherItem& record) {
    win::SetDlgItemText(dialog, kBookmarkNameField, record.display().c_str());
    const std::size_t row = ItemTypeIndex(record.type);
    // Row -1 clears the selection, so the type of a bookmark shown earlier does not linger.
    win::SendDlgItemMessage(
        dialog, kBookmarkTypeBox, win::CB_SETCURSEL,
        row < kItemTypeCount ? static_cast<win::WPARAM>(row) : static_cast<win::WPARAM>(-1), 0);
    win::SetDlgItemText(dialog, kBookmarkHostField, record.host().c_str());
    win::SetDlgItemInt(dialog, kBookmarkPortField, static_cast<std::uint16_t>(record.port),
                       win::FALSE);
    win::SetDlgItemText(dialog, kBookmarkSelectorField, record.selector().c_str());
}

bool ReadDetails(win::HWND dialog, char typeWhenNoneChosen, GopherItem* record) {
    const FieldText<GopherItem::kDisplayCapacity> name(dialog, kBookmarkNameField);
    const FieldText<GopherItem::kHostCapacity> host(dialog, kBookmarkHostField);
    const FieldText<GopherItem::kSelectorCapacity> selector(dialog, kBookmarkSelectorField);
    // The strings come first because setting them can fail; type and port are touched after that,
    // which keeps the record unchanged on failure.
    if (!record->setStrings(name.text, selector.text, host.text))
        return false;
    record->type = ChosenType(dialog, typeWhenNoneChosen);
    record->port = ReadPort(dialog);
    return true;
}
