/*
 * Finds a menu entry by following a '>' path of labels down from the window's menu bar, then reads
 * its grayed and checked flags. At each level the raw item texts are reduced by EntryLabel to the
 * form scripts use and compared exactly, case included. Any level that fails to match ends the
 * search with nullopt.
 */
#include "platform/automation/menu_query.h"

#include <string>

#include "platform/menus/menus.h"
#include "platform/user/user.h"

namespace win::automation {

namespace {

constexpr int kLongestEntry = 256;

std::string LabelAt(HMENU menu, int position) {
    char text[kLongestEntry] = {};
    const int length =
        GetMenuString(menu, static_cast<UINT>(position), text, kLongestEntry, MF_BYPOSITION);
    char label[kLongestEntry] = {};
    return std::string(
        EntryLabel(std::string_view(text, length > 0 ? length : 0), label, sizeof label));
}

// The first of several equal labels wins. A count of -1 from a failed GetMenuItemCount skips the
// loop and also gives -1.
int PositionOf(HMENU menu, std::string_view label) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (LabelAt(menu, position) == label) {
            return position;
        }
    }
    return -1;
}

}  // namespace

// The result points into buffer, has no terminating zero and is cut at size - 1 characters. "Save
// && E&xit\tAlt+X" gives "Save & Exit".
std::string_view EntryLabel(std::string_view text, char* buffer, std::size_t size) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t' && length + 1 < size; ++i) {
        // "&&" stands for a literal '&'.
        if (text[i] == '&' && (i + 1 >= text.size() || text[i + 1] != '&')) {
            continue;
        }
        if (text[i] == '&') {
            ++i;
        }
        buffer[length++] = text[i];
    }
    return std::string_view(buffer, length);
}

std::optional<MenuEntryState> FindMenuEntry(HWND window, std::string_view path) {
    HMENU menu = GetMenu(window);
    while (menu != nullptr) {
        const std::size_t separator = path.find('>');
        const int position = PositionOf(menu, path.substr(0, separator));
        if (position < 0) {
            return std::nullopt;
        }
        if (separator == std::string_view::npos) {
            const UINT flags = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
            return MenuEntryState{(flags & (MF_GRAYED | MF_DISABLED)) != 0,
                                  (flags & MF_CHECKED) != 0};
        }
        // GetSubMenu gives null for an entry that opens no submenu, so a path that goes on below a
        // plain command ends in nullopt.
        menu = GetSubMenu(menu, position);
        path.remove_prefix(separator + 1);
    }
    return std::nullopt;
}

}  // namespace win::automation
