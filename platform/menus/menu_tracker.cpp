#include "platform/menus/menu_tracker.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/menus/bar_geometry.h"
#include "platform/menus/menu_label.h"
#include "platform/menus/menu_layout.h"
#include "platform/menus/menu_painter.h"
#include "platform/menus/menu_store.h"
#include "platform/menus/menus.h"
#include "platform/menus/popup_window.h"
#include "platform/menus/system_menu.h"
#include "platform/user/user.h"

namespace win::menus {
namespace {

struct Placement {
    POINT where{};   // the preferred top-left corner
    int above = -1;  // a pop-up of the bar: the bar's top, to stand on when there is no room below
    bool cascade = false;
    int leftEdge = 0;          // a cascade: its parent's left edge, to open leftwards from
    bool preferAbove = false;  // an icon's system menu stands above it when it fits
};

struct Level {
    PopupView view;
    Placement placement;
    HWND window = nullptr;
    RECT screen{};
    bool scrollingUp = false;  // while the pointer rests on a scroll band
};

enum class Target { None, Bar, Item, ScrollUp, ScrollDown, SystemBox };

struct Hit {
    Target target = Target::None;
    int level = -1;  // index into levels for Item and the scroll bands
    int item = -1;
};

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT m) {
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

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

class Tracker {
  public:
    explicit Tracker(const TrackRequest& request)
        : frame_(request.frame),
          bar_(request.bar),
          keyboard_(request.keyboard),
          buttonDown_(request.buttonDown),
          system_(request.systemMenu),
          box_(request.box),
          boxAbove_(request.above),
          doubleClick_(request.doubleClick),
          onSystem_(system_ && request.item < 0) {}

    void run(const TrackRequest& request) {
        openedAt_ = GetMessageTime();
        SendMessage(frame_, WM_INITMENU, HandleToWParam(onSystem_ ? system_ : bar_), 0);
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
                DispatchMessage(&msg);
            }
        }
        finish();
    }

    HWND frame() const { return frame_; }
    int barItem() const { return barItem_; }
    HWND innermostWindow() const { return levels_.empty() ? nullptr : levels_.back()->window; }
    HMENU innermostMenu() const { return levels_.empty() ? nullptr : levels_.back()->view.menu; }

    bool itemRect(HMENU menu, int position, RECT* screen) const {
        for (const auto& level : levels_) {
            if (level->view.menu != menu)
                continue;
            const std::vector<int>& tops = level->view.layout.tops;
            if (position < 0 || static_cast<std::size_t>(position) + 1 >= tops.size())
                return false;
            int top = level->screen.top + ContentTop(level->view) - level->view.scroll;
            *screen = {level->screen.left + Metrics().border, top + tops[position],
                       level->screen.right - Metrics().border, top + tops[position + 1]};
            return true;
        }
        return false;
    }

    void menuChanged(HMENU menu) {
        if (menu == bar_) {
            RepaintBar(frame_, bar_, barItem_);
            return;
        }
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            if (levels_[i]->view.menu != menu)
                continue;
            if (!IsMenu(menu)) {
                closeFrom(i);
                return;
            }
            relayout(*levels_[i]);
        }
    }

    void scrollTick(HWND popup) {
        for (auto& level : levels_) {
            if (level->window == popup)
                scrollBy(*level, level->scrollingUp ? -1 : 1);
        }
    }

  private:
    bool stillValid() const { return IsWindow(frame_) && IsMenu(onSystem_ ? system_ : bar_); }

    // ---- Bar ------------------------------------------------------------
    void selectBar(int item, bool open) {
        leaveSystemMenu();
        wantPopup_ = open;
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

    void moveOnBar(int step) {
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
            item = (item - first + step + span) % span + first;
            const MenuItem* entry = ItemOf(bar_, item);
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

    void leaveSystemMenu() {
        if (onSystem_)
            ShowSystemBoxOpen(frame_, box_, false);
        onSystem_ = false;
    }

    bool hasSystemMenu() const {
        return system_ || (static_cast<DWORD>(GetWindowLong(frame_, GWL_STYLE)) & WS_SYSMENU);
    }

    // The pop-up that entry item of menu opens, once the frame has had its
    // WM_INITMENUPOPUP; null when the entry opens nothing or the frame's
    // answer took the menus away.
    HMENU preparePopup(HMENU menu, int item) {
        const MenuItem* entry = ItemOf(menu, item);
        // A grayed pop-up's title can be highlighted but does not open, as on the original.
        if (!entry || !(entry->flags & MF_POPUP) || IsInactive(*entry))
            return nullptr;
        HMENU popup = entry->popup;
        SendMessage(frame_, WM_INITMENUPOPUP, HandleToWParam(popup),
                    MAKELONG(static_cast<WORD>(item), 0));
        return stillValid() && IsMenu(popup) ? popup : nullptr;
    }

    void openBarPopup() {
        HMENU popup = preparePopup(bar_, barItem_);
        if (!popup)
            return;
        RECT anchor;
        if (!BarItemOnScreen(frame_, bar_, barItem_, &anchor))
            return;
        openLevel(popup, {{anchor.left, anchor.bottom}, anchor.top, false, 0});
    }

    // The system menu opens at once: there is no bar entry to choose first.
    void openSystemPopup() {
        ShowSystemBoxOpen(frame_, box_, true);
        SendMessage(frame_, WM_INITMENUPOPUP, HandleToWParam(system_), MAKELONG(0, 1));
        if (stillValid())
            openLevel(system_, {{box_.left, box_.bottom}, box_.top, false, 0, boxAbove_});
        if (levels_.empty())
            done_ = true;
    }

    // ---- Pop-ups ---------------------------------------------------------
    void openSubmenu(std::size_t parent, int item) {
        closeFrom(parent + 1);
        HMENU popup = preparePopup(levels_[parent]->view.menu, item);
        if (!popup || parent >= levels_.size())
            return;
        RECT row;
        if (!itemRect(levels_[parent]->view.menu, item, &row))
            return;
        const RECT& outer = levels_[parent]->screen;
        openLevel(popup, {{outer.right - Metrics().border, row.top - Metrics().border},
                          -1,
                          true,
                          outer.left + Metrics().border});
    }

    void openLevel(HMENU popup, const Placement& placement) {
        auto level = std::make_unique<Level>();
        level->view.menu = popup;
        level->view.selected = -1;
        level->placement = placement;
        fit(*level);
        level->window = CreatePopupWindow(frame_, &level->view, level->screen, &ScrollTickThunk);
        if (!level->window)
            return;
        levels_.push_back(std::move(level));
        if (keyboard_)
            selectInLevel(levels_.size() - 1, nextSelectable(levels_.back()->view, -1, 1));
    }

    // Lays the pop-up out and finds its place on the screen. A pop-up of the
    // bar never covers the bar: it hangs below it, or stands above it when
    // there is more room there, and scrolls when it fits in neither.
    static void fit(Level& level) {
        PopupView& view = level.view;
        const Placement& p = level.placement;
        const MenuMetrics& m = Metrics();
        view.layout = LayoutPopup(view.menu);
        int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        int whole = view.layout.contentHeight + 2 * m.border;
        int below = screenHeight - p.where.y;
        bool upward = false;
        int room = screenHeight;
        if (p.above >= 0) {
            upward = p.preferAbove ? whole <= p.above || p.above > below
                                   : whole > below && p.above > below;
            room = upward ? p.above : below;
        }
        view.scrollable = whole > room;
        view.visibleHeight = view.scrollable
                                 ? std::max(m.itemHeight, room - 2 * m.border - 2 * m.scrollBand)
                                 : view.layout.contentHeight;
        clampScroll(view);
        int width = view.layout.width;
        int height = windowHeight(view);
        int x = p.where.x;
        if (x + width > screenWidth)
            x = p.cascade ? p.leftEdge - width : screenWidth - width;
        int y = upward ? p.above - height : p.where.y;
        if (y + height > screenHeight)
            y = screenHeight - height;
        x = std::max(0, x);
        y = std::max(0, y);
        level.screen = {x, y, x + width, y + height};
    }

    static int windowHeight(const PopupView& view) {
        const MenuMetrics& m = Metrics();
        return view.visibleHeight + 2 * m.border + (view.scrollable ? 2 * m.scrollBand : 0);
    }

    void relayout(Level& level) {
        fit(level);
        if (level.view.selected >= ItemCount(level.view.menu))
            level.view.selected = -1;
        UpdatePopupWindow(level.window, level.screen);
    }

    void closeFrom(std::size_t first) {
        while (levels_.size() > first) {
            DestroyPopupWindow(levels_.back()->window);
            levels_.pop_back();
        }
    }

    static int nextSelectable(const PopupView& view, int from, int step) {
        int count = ItemCount(view.menu);
        if (count == 0)
            return -1;
        int item = from;
        for (int tries = 0; tries < count; ++tries) {
            item =
                from < 0 && tries == 0 ? (step > 0 ? 0 : count - 1) : (item + step + count) % count;
            const MenuItem* entry = ItemOf(view.menu, item);
            if (entry && !(entry->flags & MF_SEPARATOR))
                return item;
        }
        return -1;
    }

    void selectInLevel(std::size_t index, int item) {
        Level& level = *levels_[index];
        if (level.view.selected == item)
            return;
        level.view.selected = item;
        ensureVisible(level.view, item);
        InvalidateRect(level.window, nullptr, FALSE);
        if (const MenuItem* entry = ItemOf(level.view.menu, item))
            notifySelect(level.view.menu, *entry);
    }

    static void clampScroll(PopupView& view) {
        int most = std::max(0, view.layout.contentHeight - view.visibleHeight);
        view.scroll = std::clamp(view.scroll, 0, most);
    }

    static void ensureVisible(PopupView& view, int item) {
        if (!view.scrollable || item < 0)
            return;
        const std::vector<int>& tops = view.layout.tops;
        if (tops[item] < view.scroll)
            view.scroll = tops[item];
        if (tops[item + 1] > view.scroll + view.visibleHeight)
            view.scroll = tops[item + 1] - view.visibleHeight;
        clampScroll(view);
    }

    void scrollBy(Level& level, int items) {
        if (!level.view.scrollable)
            return;
        level.view.scroll += items * Metrics().itemHeight;
        clampScroll(level.view);
        InvalidateRect(level.window, nullptr, FALSE);
    }

    void notifySelect(HMENU menu, const MenuItem& entry) {
        WPARAM what = (entry.flags & MF_POPUP) ? HandleToWParam(entry.popup) : entry.id;
        UINT flags = entry.flags | MF_HILITE | (keyboard_ ? 0 : MF_MOUSESELECT) |
                     (onSystem_ ? MF_SYSMENU : 0);
        auto low = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(menu) & 0xFFFF);
        SendMessage(frame_, WM_MENUSELECT, what, MAKELONG(static_cast<WORD>(flags), low));
    }

    void choose(UINT id) {
        command_ = id;
        haveCommand_ = true;
        done_ = true;
    }

    // Opens what an entry leads to, or takes its command.
    void activate(int levelIndex, int item) {
        const MenuItem* entry =
            levelIndex < 0 ? ItemOf(bar_, item) : ItemOf(levels_[levelIndex]->view.menu, item);
        if (!entry || (entry->flags & MF_SEPARATOR))
            return;
        if (entry->flags & MF_POPUP) {
            if (levelIndex < 0) {
                selectBar(item, true);
            } else {
                openSubmenu(static_cast<std::size_t>(levelIndex), item);
            }
            return;
        }
        if (!IsInactive(*entry))
            choose(entry->id);
    }

    // ---- Mouse -----------------------------------------------------------
    Hit hitTest(POINT p) const {
        for (std::size_t i = levels_.size(); i-- > 0;) {
            const Level& level = *levels_[i];
            if (!Contains(level.screen, p))
                continue;
            Hit hit{Target::None, static_cast<int>(i), -1};
            int top = level.screen.top + ContentTop(level.view);
            int y = p.y - top;
            if (level.view.scrollable && y < 0)
                return {Target::ScrollUp, hit.level, -1};
            if (level.view.scrollable && y >= level.view.visibleHeight)
                return {Target::ScrollDown, hit.level, -1};
            const std::vector<int>& tops = level.view.layout.tops;
            int content = y + level.view.scroll;
            auto it = std::upper_bound(tops.begin(), tops.end(), content);
            int item = static_cast<int>(it - tops.begin()) - 1;
            if (y >= 0 && item >= 0 && item < ItemCount(level.view.menu)) {
                hit = {Target::Item, static_cast<int>(i), item};
            }
            return hit;
        }
        if (onSystemBox(p))
            return {Target::SystemBox, -1, -1};
        int item = BarItemAt(frame_, bar_, p);
        if (item >= 0)
            return {Target::Bar, -1, item};
        return {};
    }

    void onMouse(const MSG& msg) {
        Hit hit = hitTest(msg.pt);
        updateScrollBands(hit);
        switch (msg.message) {
            case WM_MOUSEMOVE:
            case WM_NCMOUSEMOVE:
                onHover(hit);
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
            case WM_NCLBUTTONDOWN:
            case WM_NCLBUTTONDBLCLK:
                keyboard_ = false;
                buttonDown_ = true;
                onPress(hit);
                break;
            case WM_LBUTTONUP:
            case WM_NCLBUTTONUP:
                onRelease(hit);
                buttonDown_ = false;
                break;
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
            case WM_NCRBUTTONDOWN:
            case WM_NCMBUTTONDOWN:
                if (hit.target == Target::None)
                    done_ = true;
                break;
            case WM_MOUSEWHEEL:
                if (!levels_.empty()) {
                    int notches =
                        static_cast<short>(HIWORD(static_cast<std::uintptr_t>(msg.wParam))) / 120;
                    scrollBy(*levels_.back(), -3 * notches);
                }
                break;
            default:
                break;
        }
    }

    void onHover(const Hit& hit) {
        if (hit.target == Target::Bar) {
            // Moving along the bar swaps pop-ups once one is open (or the button is held).
            if (hit.item != barItem_ && (!levels_.empty() || buttonDown_)) {
                keyboard_ = false;
                selectBar(hit.item, true);
            }
            return;
        }
        if (hit.target == Target::Item) {
            keyboard_ = false;
            auto index = static_cast<std::size_t>(hit.level);
            closeFrom(index + 1 + (isOpenSubmenu(index, hit.item) ? 1 : 0));
            selectInLevel(index, hit.item);
            const MenuItem* entry = ItemOf(levels_[index]->view.menu, hit.item);
            if (entry && (entry->flags & MF_POPUP) && levels_.size() == index + 1)
                openSubmenu(index, hit.item);
            return;
        }
        if (hit.target == Target::None && !levels_.empty() && !keyboard_) {
            std::size_t last = levels_.size() - 1;
            if (!isOpenSubmenu(last, levels_[last]->view.selected))
                selectInLevel(last, -1);
        }
    }

    bool isOpenSubmenu(std::size_t level, int item) const {
        if (level + 1 >= levels_.size() || item < 0)
            return false;
        const MenuItem* entry = ItemOf(levels_[level]->view.menu, item);
        return entry && (entry->flags & MF_POPUP) && entry->popup == levels_[level + 1]->view.menu;
    }

    void onPress(const Hit& hit) {
        switch (hit.target) {
            case Target::None:
                done_ = true;
                break;
            case Target::Bar:
                if (hit.item == barItem_ && !levels_.empty()) {
                    closingByBar_ = true;
                } else {
                    selectBar(hit.item, true);
                }
                break;
            case Target::Item:
                onHover(hit);
                break;
            case Target::ScrollUp:
            case Target::ScrollDown:
                scrollBy(*levels_[hit.level], hit.target == Target::ScrollUp ? -1 : 1);
                break;
            case Target::SystemBox:
                onSystemBoxPress();
                break;
        }
    }

    // Tracking the bar, the frame knows where its box is.
    bool onSystemBox(POINT p) const {
        if (system_)
            return Contains(box_, p);
        return hasSystemMenu() &&
               SendMessage(frame_, WM_NCHITTEST, 0, MAKEPOINTLPARAM(p.x, p.y)) == HTSYSMENU;
    }

    // From the bar, the box opens the system menu as a bar title opens its
    // pop-up. The press that opened the menu and this one make a double click.
    void onSystemBoxPress() {
        bool soon = GetMessageTime() - openedAt_ <= GetDoubleClickTime();
        if (!onSystem_) {
            toSystemMenu_ = true;
            done_ = true;
        } else if (!keyboardOpened_ && soon && doubleClick_ != 0) {
            choose(doubleClick_);
        } else {
            closingByBar_ = true;
        }
    }

    void onRelease(const Hit& hit) {
        switch (hit.target) {
            case Target::Item:
                activate(hit.level, hit.item);
                break;
            case Target::Bar:
                if (closingByBar_ && hit.item == barItem_) {
                    done_ = true;
                } else if (const MenuItem* entry = ItemOf(bar_, hit.item);
                           entry && !(entry->flags & MF_POPUP)) {
                    activate(-1, hit.item);
                }
                break;
            case Target::SystemBox:
                if (closingByBar_)
                    done_ = true;
                break;
            case Target::None:
                // A press dragged off the bar and the pop-ups closes the menu.
                if (buttonDown_)
                    done_ = true;
                break;
            default:
                break;
        }
        closingByBar_ = false;
    }

    void updateScrollBands(const Hit& hit) {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            Level& level = *levels_[i];
            bool onBand = static_cast<int>(i) == hit.level &&
                          (hit.target == Target::ScrollUp || hit.target == Target::ScrollDown);
            if (onBand) {
                level.scrollingUp = hit.target == Target::ScrollUp;
                StartScrollTimer(level.window);
            } else {
                StopScrollTimer(level.window);
            }
        }
    }

    // ---- Keyboard --------------------------------------------------------
    void onKey(const MSG& msg) {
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
        keyboard_ = true;
        exitKey_ = 0;
        switch (key) {
            case VK_MENU:
            case VK_F10:
                exitKey_ = key;
                break;
            case VK_ESCAPE:
                if (levels_.empty() || onSystem_) {
                    done_ = true;
                } else {
                    closeFrom(levels_.size() - 1);
                    if (levels_.empty())
                        wantPopup_ = false;
                }
                break;
            case VK_UP:
            case VK_DOWN:
                onVertical(key == VK_DOWN ? 1 : -1);
                break;
            case VK_LEFT:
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
                if (!levels_.empty())
                    selectInLevel(levels_.size() - 1, nextSelectable(levels_.back()->view, -1,
                                                                     key == VK_HOME ? 1 : -1));
                break;
            case VK_RETURN:
                if (levels_.empty()) {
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

    void onVertical(int step) {
        if (levels_.empty()) {
            selectBar(barItem_ < 0 ? 0 : barItem_, true);
            return;
        }
        std::size_t last = levels_.size() - 1;
        selectInLevel(last,
                      nextSelectable(levels_[last]->view, levels_[last]->view.selected, step));
    }

    void onRight() {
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
    void onMnemonic(char c) {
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
        auto next = std::upper_bound(matches.begin(), matches.end(), current);
        int item = next == matches.end() ? matches[0] : *next;
        if (onBar) {
            selectBar(item, false);
        } else {
            selectInLevel(levels_.size() - 1, item);
        }
    }

    void finish() {
        closeFrom(0);
        if (GetCapture() == frame_)
            ReleaseCapture();
        barItem_ = -1;
        if (!IsWindow(frame_))
            return;
        if (bar_)
            RepaintBar(frame_, bar_, -1);
        SendMessage(frame_, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
        bool fromSystemMenu = onSystem_;
        leaveSystemMenu();
        if (haveCommand_)
            PostMessage(frame_, fromSystemMenu ? WM_SYSCOMMAND : WM_COMMAND, command_, 0);
        if (toSystemMenu_)
            PostMessage(frame_, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    }

    static void ScrollTickThunk(HWND popup);

    HWND frame_;
    HMENU bar_;
    bool keyboard_;
    bool buttonDown_;
    int barItem_ = -1;
    std::vector<std::unique_ptr<Level>> levels_;
    bool done_ = false;
    bool haveCommand_ = false;
    UINT command_ = 0;
    UINT exitKey_ = 0;
    bool closingByBar_ = false;
    bool wantPopup_ = false;  // moving along the bar opens each pop-up
    HMENU system_;
    RECT box_;
    bool boxAbove_;
    UINT doubleClick_;
    bool onSystem_;  // the system menu is open, not a pop-up of the bar
    bool keyboardOpened_ = keyboard_;
    DWORD openedAt_ = 0;
    bool toSystemMenu_ = false;  // from the bar: Left or Right past its end, or the box
};

Tracker* current = nullptr;

void Tracker::ScrollTickThunk(HWND popup) {
    if (current)
        current->scrollTick(popup);
}

}  // namespace

void TrackMenuBar(const TrackRequest& request) {
    // One menu at a time: a second request while one is tracked is dropped.
    // A minimised window shows no bar to track, only its system menu.
    bool trackable = request.systemMenu && request.item < 0
                         ? IsMenu(request.systemMenu) != FALSE
                         : !IsIconic(request.frame) && IsMenu(request.bar);
    if (current || !IsWindow(request.frame) || !trackable)
        return;
    Tracker tracker(request);
    current = &tracker;
    tracker.run(request);
    current = nullptr;
}

int TrackedBarItem(HWND frame) {
    return current && current->frame() == frame ? current->barItem() : -1;
}

bool IsTracking() {
    return current != nullptr;
}

HWND InnermostPopup() {
    return current ? current->innermostWindow() : nullptr;
}

HMENU InnermostPopupMenu() {
    return current ? current->innermostMenu() : nullptr;
}

bool OpenPopupItemRect(HMENU menu, int position, RECT* screen) {
    return current && current->itemRect(menu, position, screen);
}

void MenuChangedWhileTracking(HMENU menu) {
    if (current)
        current->menuChanged(menu);
}

}  // namespace win::menus
