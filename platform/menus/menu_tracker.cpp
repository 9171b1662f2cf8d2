/*
 * Runs the modal loop that follows mouse and keyboard while a menu is open. TrackMenuBar builds a
 * Tracker on the stack, publishes it in MenuSubsystem().tracker and calls run, which pumps
 * messages until something sets done_. Open pop-ups form the stack levels_, outermost first, and
 * opening or closing one changes only its end. Messages sent to the frame run the program's own
 * handlers, which may alter or destroy menus, so state is checked again after them. The chosen
 * command is only recorded during the loop and posted by finish.
 */
#include "platform/menus/menu_tracker.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/menus/bar_geometry.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_painter.h"
#include "platform/menus/menu_state.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/menus/popup_window.h"
#include "platform/menus/system_menu.h"
#include "platform/user/user.h"

namespace win::menus::tracking {
namespace {

// Non-client messages count as well, so a click on a caption or border goes to the tracker instead
// of being dispatched to its window.
bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT m) {
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

}  // namespace

// The result points into the menu's vector of entries, so it must not be used after anything that
// can add or remove entries, a SendMessage to the frame included. A position of -1 gives null.
const MenuItem* ItemOf(HMENU handle, int position) {
    Menu* menu = FindMenu(handle);
    if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return nullptr;
    return &menu->items[static_cast<std::size_t>(position)];
}

int ItemCount(HMENU handle) {
    Menu* menu = FindMenu(handle);
    return menu ? static_cast<int>(menu->items.size()) : 0;
}

bool IsInactive(const MenuItem& item) {
    return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
}

void Tracker::run(const TrackRequest& request) {
    // Read before the loop fetches more messages, while it is still the time of the one that led
    // here.
    openedAt_ = GetMessageTime();
    SendMessage(frame_, WM_INITMENU, HandleToWParam(onSystem_ ? system_ : bar_), 0);
    // The WM_INITMENU handler has just run and may have taken the window or menu away, so this is
    // checked before the mouse is captured or a pop-up opened.
    if (!stillValid())
        return;
    SetCapture(frame_);
    if (onSystem_) {
        openSystemPopup();
    } else {
        selectBar(request.item, request.openPopup);
    }
    while (!done_ && stillValid()) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // WM_QUIT has been taken from the queue here, so it is posted again for the program's
            // own message loop to see.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsMouseMessage(msg.message)) {
            onMouse(msg);
        } else if (IsKeyMessage(msg.message)) {
            onKey(msg);
        } else if (msg.message == WM_CANCELMODE) {
            done_ = true;
        } else {
            // Other messages keep flowing, so windows go on painting and timers go on firing while
            // a menu is open.
            DispatchMessage(&msg);
        }
    }
    finish();
}

bool Tracker::itemRect(HMENU menu, int position, RECT* screen) const {
    for (const auto& level : levels_) {
        if (level->view.menu != menu)
            continue;
        const std::vector<int>& tops = level->view.layout.tops;
        // tops has one more element than there are entries, so position + 1 must be a valid index
        // too.
        if (position < 0 || static_cast<std::size_t>(position) + 1 >= tops.size())
            return false;
        // With the pop-up at 100, a content top of 3 and a scroll of 20, this is 83, and an entry
        // whose top is 40 lands at 123. An entry scrolled out of sight still gets a rectangle,
        // outside the visible band.
        int top = level->screen.top + ContentTop(level->view) - level->view.scroll;
        *screen = {level->screen.left + Metrics().border, top + tops[position],
                   level->screen.right - Metrics().border, top + tops[position + 1]};
        return true;
    }
    return false;
}

void Tracker::menuChanged(HMENU menu) {
    if (menu == bar_) {
        RepaintBar(frame_, bar_, barItem_);
        return;
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i]->view.menu != menu)
            continue;
        // The menu was destroyed while shown, so its pop-up closes along with those opened from
        // it.
        if (!IsMenu(menu)) {
            closeFrom(i);
            return;
        }
        relayout(*levels_[i]);
    }
}

void Tracker::scrollTick(HWND popup) {
    for (auto& level : levels_) {
        if (level->window == popup)
            scrollBy(*level, level->scrollingUp ? -1 : 1);
    }
}

void Tracker::selectBar(int item, bool open) {
    // Comes first so that onSystem_ is already false when notifySelect below builds its flags.
    leaveSystemMenu();
    wantPopup_ = open;
    // Choosing the current title again keeps its pop-up open and sends no second WM_MENUSELECT.
    if (item != barItem_) {
        closeFrom(0);
        barItem_ = item;
        RepaintBar(frame_, bar_, barItem_);
        if (const MenuItem* entry = ItemOf(bar_, item))
            notifySelect(bar_, *entry);
    }
    if (open && levels_.empty())
        openBarPopup();
}

void Tracker::moveOnBar(int step) {
    int count = ItemCount(bar_);
    if (count == 0)
        return;
    // Passing a grayed title on the way keeps the pop-ups opening after it.
    bool reopen = !levels_.empty() || wantPopup_;
    // The system menu sits before the first entry, at -1.
    int first = hasSystemMenu() ? -1 : 0;
    int span = count - first;
    int item = onSystem_ ? -1 : std::max(barItem_, 0);
    for (int tries = 0; tries < span; ++tries) {
        // Shifts the range to start at 0, wraps, and shifts back. With three entries and a system
        // menu, first is -1 and span 4: a step right from 2 gives 8 % 4 - 1 = -1, and a step left
        // from -1 gives 3 - 1 = 2.
        item = (item - first + step + span) % span + first;
        const MenuItem* entry = ItemOf(bar_, item);
        // Stops on the system menu or on any entry but a separator, grayed titles included.
        if (item < 0 || (entry && !(entry->flags & MF_SEPARATOR)))
            break;
    }
    if (item >= 0) {
        selectBar(item, reopen);
    } else if (!onSystem_) {
        // The window core opens it, as for Alt+Space, once this loop is over.
        toSystemMenu_ = true;
        done_ = true;
    }
}

void Tracker::leaveSystemMenu() {
    if (onSystem_)
        ShowSystemBoxOpen(frame_, box_, false);
    onSystem_ = false;
}

bool Tracker::hasSystemMenu() const {
    return system_ || (static_cast<DWORD>(GetWindowLong(frame_, GWL_STYLE)) & WS_SYSMENU);
}

// The pop-up that entry item of menu opens, once the frame has had its
// WM_INITMENUPOPUP; null when the entry opens nothing or the frame's
// answer took the menus away.
HMENU Tracker::preparePopup(HMENU menu, int item) {
    const MenuItem* entry = ItemOf(menu, item);
    // A grayed pop-up's title can be highlighted but does not open, as on the original.
    if (!entry || !(entry->flags & MF_POPUP) || IsInactive(*entry))
        return nullptr;
    // Copied before the message is sent, because the handler may change the menu and leave entry
    // dangling.
    HMENU popup = entry->popup;
    SendMessage(frame_, WM_INITMENUPOPUP, HandleToWParam(popup),
                MAKELONG(static_cast<WORD>(item), 0));
    return stillValid() && IsMenu(popup) ? popup : nullptr;
}

void Tracker::openBarPopup() {
    HMENU popup = preparePopup(bar_, barItem_);
    if (!popup)
        return;
    RECT anchor;
    if (!BarItemOnScreen(frame_, bar_, barItem_, &anchor))
        return;
    openLevel(popup, {{anchor.left, anchor.bottom}, anchor.top, false, 0});
}

// The system menu opens at once: there is no bar entry to choose first.
void Tracker::openSystemPopup() {
    ShowSystemBoxOpen(frame_, box_, true);
    // The high word of 1 tells the frame that this is the window's system menu.
    SendMessage(frame_, WM_INITMENUPOPUP, HandleToWParam(system_), MAKELONG(0, 1));
    if (stillValid())
        openLevel(system_, {{box_.left, box_.bottom}, box_.top, false, 0, boxAbove_});
    // Nothing opened, and there is no bar title to fall back on, so tracking ends.
    if (levels_.empty())
        done_ = true;
}

void Tracker::openSubmenu(std::size_t parent, int item) {
    closeFrom(parent + 1);
    HMENU popup = preparePopup(levels_[parent]->view.menu, item);
    // The frame's handler may have closed levels through menuChanged, so the parent is checked
    // again before it is indexed.
    if (!popup || parent >= levels_.size())
        return;
    RECT row;
    // Measured after the handler has run, as a changed menu may have been laid out anew.
    if (!itemRect(levels_[parent]->view.menu, item, &row))
        return;
    const RECT& outer = levels_[parent]->screen;
    // The new pop-up overlaps the parent's right frame and starts one border higher, so its first
    // entry lines up with the row: with a border of 3 and a row at 120 it starts at 117.
    openLevel(popup, {{outer.right - Metrics().border, row.top - Metrics().border},
                      -1,
                      true,
                      outer.left + Metrics().border});
}

void Tracker::openLevel(HMENU popup, const Placement& placement) {
    auto level = std::make_unique<Level>();
    level->view.menu = popup;
    level->view.selected = -1;
    level->placement = placement;
    level->screen = PlacePopup(level->view, level->placement);
    // The window is given a pointer to this view. Each Level has its own heap allocation, so the
    // address holds when levels_ grows.
    level->window = CreatePopupWindow(frame_, &level->view, level->screen, &ScrollTickThunk);
    if (!level->window)
        return;
    levels_.push_back(std::move(level));
    // Opened from the keyboard, a pop-up starts on its first entry that is no separator; opened
    // with the mouse, it starts with none selected.
    if (keyboard_)
        selectInLevel(levels_.size() - 1, nextSelectable(levels_.back()->view, -1, 1));
}

void Tracker::relayout(Level& level) {
    level.screen = PlacePopup(level.view, level.placement);
    // The menu may have shrunk, leaving the selected position past its end.
    if (level.view.selected >= ItemCount(level.view.menu))
        level.view.selected = -1;
    UpdatePopupWindow(level.window, level.screen);
}

// Closes the innermost first, and each window before its Level is freed, since the window holds a
// pointer to the view inside it.
void Tracker::closeFrom(std::size_t first) {
    while (levels_.size() > first) {
        DestroyPopupWindow(levels_.back()->window);
        levels_.pop_back();
    }
}

int Tracker::nextSelectable(const PopupView& view, int from, int step) {
    int count = ItemCount(view.menu);
    if (count == 0)
        return -1;
    int item = from;
    for (int tries = 0; tries < count; ++tries) {
        // A negative from starts at the first or last entry, depending on the direction; otherwise
        // the step wraps, so from 4 of 5 entries a step of 1 gives 10 % 5 = 0. Grayed entries are
        // returned and only separators passed over; a menu with nothing else gives -1.
        item = from < 0 && tries == 0 ? (step > 0 ? 0 : count - 1) : (item + step + count) % count;
        const MenuItem* entry = ItemOf(view.menu, item);
        if (entry && !(entry->flags & MF_SEPARATOR))
            return item;
    }
    return -1;
}

void Tracker::selectInLevel(std::size_t index, int item) {
    Level& level = *levels_[index];
    if (level.view.selected == item)
        return;
    level.view.selected = item;
    ScrollPopupToItem(level.view, item);
    InvalidateRect(level.window, nullptr, FALSE);
    // Clearing the selection with -1 finds no entry and so sends nothing. The message goes last
    // because its handler may close this very level.
    if (const MenuItem* entry = ItemOf(level.view.menu, item))
        notifySelect(level.view.menu, *entry);
}

void Tracker::scrollBy(Level& level, int items) {
    if (!level.view.scrollable)
        return;
    level.view.scroll += items * Metrics().itemHeight;
    // The step above may overshoot either end of the content, so the scroll position is brought
    // back into range before the repaint.
    ClampPopupScroll(level.view);
    InvalidateRect(level.window, nullptr, FALSE);
}

void Tracker::notifySelect(HMENU menu, const MenuItem& entry) {
    // A pop-up has no command id, so its handle is reported instead.
    WPARAM what = (entry.flags & MF_POPUP) ? HandleToWParam(entry.popup) : entry.id;
    UINT flags =
        entry.flags | MF_HILITE | (keyboard_ ? 0 : MF_MOUSESELECT) | (onSystem_ ? MF_SYSMENU : 0);
    // The menu handle shares a 32-bit lParam with the flags, so only its low 16 bits are passed
    // on.
    auto low = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(menu) & 0xFFFF);
    SendMessage(frame_, WM_MENUSELECT, what, MAKELONG(static_cast<WORD>(flags), low));
}

void Tracker::choose(UINT id) {
    command_ = id;
    // A separate flag is needed because 0 can be a real command id.
    haveCommand_ = true;
    done_ = true;
}

// Opens what an entry leads to, or takes its command.
void Tracker::activate(int levelIndex, int item) {
    const MenuItem* entry =
        levelIndex < 0 ? ItemOf(bar_, item) : ItemOf(levels_[levelIndex]->view.menu, item);
    if (!entry || (entry->flags & MF_SEPARATOR))
        return;
    if (entry->flags & MF_POPUP) {
        // A grayed pop-up gets this far too, but preparePopup refuses to open it.
        if (levelIndex < 0) {
            selectBar(item, true);
        } else {
            openSubmenu(static_cast<std::size_t>(levelIndex), item);
        }
        return;
    }
    // Choosing a grayed or disabled command does nothing, and the menu stays open.
    if (!IsInactive(*entry))
        choose(entry->id);
}

void Tracker::finish() {
    closeFrom(0);
    // If another window has taken the capture in the meantime, it keeps it.
    if (GetCapture() == frame_)
        ReleaseCapture();
    barItem_ = -1;
    if (!IsWindow(frame_))
        return;
    if (bar_)
        RepaintBar(frame_, bar_, -1);
    // Flags of 0xFFFF with no menu tell the frame that the menu has closed.
    SendMessage(frame_, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    // Saved because leaveSystemMenu clears onSystem_, which decides the kind of command posted
    // below.
    bool fromSystemMenu = onSystem_;
    leaveSystemMenu();
    // Posted, not sent, so the command is handled after this tracker is gone. A handler run from
    // here could not open another menu, as TrackMenuBar drops requests while one is tracked.
    if (haveCommand_)
        PostMessage(frame_, fromSystemMenu ? WM_SYSCOMMAND : WM_COMMAND, command_, 0);
    if (toSystemMenu_)
        PostMessage(frame_, WM_SYSCOMMAND, SC_KEYMENU, ' ');
}

void Tracker::ScrollTickThunk(HWND popup) {
    // A tick that arrives when nothing is tracked finds no tracker and is ignored.
    if (Tracker* current = MenuSubsystem().tracker)
        current->scrollTick(popup);
}

}  // namespace win::menus::tracking

namespace win::menus {

void TrackMenuBar(const TrackRequest& request) {
    // One menu at a time: a second request while one is tracked is dropped.
    // A minimised window shows no bar to track, only its system menu.
    bool trackable = request.systemMenu && request.item < 0
                         ? IsMenu(request.systemMenu) != FALSE
                         : !IsIconic(request.frame) && IsMenu(request.bar);
    tracking::Tracker*& current = MenuSubsystem().tracker;
    if (current || !IsWindow(request.frame) || !trackable)
        return;
    tracking::Tracker tracker(request);
    // Published before run, because handlers called during tracking reach the tracker through this
    // pointer, and cleared before the local object goes out of scope.
    current = &tracker;
    tracker.run(request);
    current = nullptr;
}

int TrackedBarItem(HWND frame) {
    const tracking::Tracker* current = MenuSubsystem().tracker;
    // Gives -1 for any frame other than the tracked one, so its bar shows no highlighted title.
    return current && current->frame() == frame ? current->barItem() : -1;
}

bool IsTracking() {
    return MenuSubsystem().tracker != nullptr;
}

HWND InnermostPopup() {
    const tracking::Tracker* current = MenuSubsystem().tracker;
    return current ? current->innermostWindow() : nullptr;
}

HMENU InnermostPopupMenu() {
    const tracking::Tracker* current = MenuSubsystem().tracker;
    return current ? current->innermostMenu() : nullptr;
}

bool OpenPopupItemRect(HMENU menu, int position, RECT* screen) {
    const tracking::Tracker* current = MenuSubsystem().tracker;
    return current && current->itemRect(menu, position, screen);
}

void MenuChangedWhileTracking(HMENU menu) {
    if (tracking::Tracker* current = MenuSubsystem().tracker)
        current->menuChanged(menu);
}

}  // namespace win::menus
