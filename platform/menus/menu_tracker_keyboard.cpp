// The tracked menu under the keyboard: arrows, Home and End, Enter, Escape,
// Alt and F10, and mnemonics.
#include <algorithm>
#include <vector>

#include "platform/menus/menu_label.h"
#include "platform/menus/menu_tracking.h"
#include "platform/user/user.h"

namespace win::menus::tracking {

// A release ends the menu only when its key matches exitKey_, which an Alt or F10 press sets and
// any other press clears. Alt down and up leaves the menu, while Alt down, Right, Alt up keeps it
// open.
void Tracker::onKey(const MSG& msg) {
    UINT key = static_cast<UINT>(msg.wParam);
    bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (up) {
        // Alt and F10 leave the menu when released, so the release does
        // not reach the window and open the menu again.
        if (key == exitKey_)
            done_ = true;
        return;
    }
    if (!down)
        return;
    // Whatever the key does here, it types nothing in the window below.
    DropTextOfKeyPress(key);
    keyboard_ = true;
    exitKey_ = 0;
    switch (key) {
        case VK_MENU:
        case VK_F10:
            exitKey_ = key;
            break;
        case VK_ESCAPE:
            // Escape backs out one pop-up at a time, and closing the last one leaves the bar
            // tracked. A system menu, or a bar with no pop-up open, ends the loop at once.
            if (levels_.empty() || onSystem_) {
                done_ = true;
            } else {
                closeFrom(levels_.size() - 1);
                // Without this, Left and Right along the bar would go on opening pop-ups after the
                // user had closed one.
                if (levels_.empty())
                    wantPopup_ = false;
            }
            break;
        case VK_UP:
        case VK_DOWN:
            onVertical(key == VK_DOWN ? 1 : -1);
            break;
        case VK_LEFT:
            // Left in a nested pop-up returns to its parent. Only from the first level, or the bar
            // itself, does it move along the bar.
            if (levels_.size() > 1) {
                closeFrom(levels_.size() - 1);
            } else {
                moveOnBar(-1);
            }
            break;
        case VK_RIGHT:
            onRight();
            break;
        case VK_HOME:
        case VK_END:
            // The search starts from -1, no entry, so the current selection plays no part; only
            // the direction tells Home from End.
            if (!levels_.empty())
                selectInLevel(levels_.size() - 1,
                              nextSelectable(levels_.back()->view, -1, key == VK_HOME ? 1 : -1));
            break;
        case VK_RETURN:
            if (levels_.empty()) {
                // Level -1 stands for the bar, as it does in a Hit.
                activate(-1, barItem_);
            } else {
                activate(static_cast<int>(levels_.size()) - 1, levels_.back()->view.selected);
            }
            break;
        default:
            if (char c = MnemonicKey(key))
                onMnemonic(c);
            break;
    }
}

void Tracker::onVertical(int step) {
    if (levels_.empty()) {
        // On the bar, Up and Down do the same: they open the highlighted entry, or entry 0 when
        // none is.
        selectBar(barItem_ < 0 ? 0 : barItem_, true);
        return;
    }
    std::size_t last = levels_.size() - 1;
    selectInLevel(last, nextSelectable(levels_[last]->view, levels_[last]->view.selected, step));
}

void Tracker::onRight() {
    if (!levels_.empty()) {
        std::size_t last = levels_.size() - 1;
        const MenuItem* entry = ItemOf(levels_[last]->view.menu, levels_[last]->view.selected);
        if (entry && (entry->flags & MF_POPUP) && !IsInactive(*entry)) {
            openSubmenu(last, levels_[last]->view.selected);
            return;
        }
    }
    moveOnBar(1);
}

// One entry with the letter: take it. Several: step through them.
void Tracker::onMnemonic(char c) {
    bool onBar = levels_.empty();
    HMENU menu = onBar ? bar_ : levels_.back()->view.menu;
    int current = onBar ? barItem_ : levels_.back()->view.selected;
    int count = ItemCount(menu);
    std::vector<int> matches;
    for (int i = 0; i < count; ++i) {
        const MenuItem* entry = ItemOf(menu, i);
        if (!(entry->flags & MF_SEPARATOR) && ParseMenuLabel(entry->text).mnemonic == c)
            matches.push_back(i);
    }
    if (matches.empty())
        return;
    if (matches.size() == 1) {
        if (onBar) {
            selectBar(matches[0], true);
        } else {
            selectInLevel(levels_.size() - 1, matches[0]);
            activate(static_cast<int>(levels_.size()) - 1, matches[0]);
        }
        return;
    }
    // matches is in ascending order, so this finds the first match after the current entry. With
    // matches 1 and 4, current -1 gives 1, current 1 gives 4, and current 4 reaches the end and
    // wraps to 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), current);
    int item = next == matches.end() ? matches[0] : *next;
    if (onBar) {
        selectBar(item, false);
    } else {
        selectInLevel(levels_.size() - 1, item);
    }
}

}  // namespace win::menus::tracking
