// The state of one tracked menu and the steps that drive it: the loop, the
// bar and the pop-ups in menu_tracker.cpp, the mouse in
// menu_tracker_mouse.cpp, the keyboard in menu_tracker_keyboard.cpp.
#pragma once

#include <memory>
#include <vector>

#include "platform/menus/menu_store.h"
#include "platform/menus/menu_tracker.h"
#include "platform/menus/menus.h"
#include "platform/menus/popup_placement.h"
#include "platform/user/user.h"

namespace win::menus::tracking {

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

// Null for a position the menu does not have.
const MenuItem* ItemOf(HMENU handle, int position);
int ItemCount(HMENU handle);
bool IsInactive(const MenuItem& item);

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

    void run(const TrackRequest& request);

    HWND frame() const { return frame_; }
    int barItem() const { return barItem_; }
    HWND innermostWindow() const { return levels_.empty() ? nullptr : levels_.back()->window; }
    HMENU innermostMenu() const { return levels_.empty() ? nullptr : levels_.back()->view.menu; }
    bool itemRect(HMENU menu, int position, RECT* screen) const;
    void menuChanged(HMENU menu);
    void scrollTick(HWND popup);

  private:
    bool stillValid() const { return IsWindow(frame_) && IsMenu(onSystem_ ? system_ : bar_); }

    // Bar
    void selectBar(int item, bool open);
    void moveOnBar(int step);
    void leaveSystemMenu();
    bool hasSystemMenu() const;
    HMENU preparePopup(HMENU menu, int item);
    void openBarPopup();
    void openSystemPopup();

    // Pop-ups
    void openSubmenu(std::size_t parent, int item);
    void openLevel(HMENU popup, const Placement& placement);
    void relayout(Level& level);
    void closeFrom(std::size_t first);
    static int nextSelectable(const PopupView& view, int from, int step);
    void selectInLevel(std::size_t index, int item);
    void scrollBy(Level& level, int items);
    void notifySelect(HMENU menu, const MenuItem& entry);
    void choose(UINT id);
    void activate(int levelIndex, int item);
    void finish();

    // Mouse
    Hit hitTest(POINT p) const;
    void onMouse(const MSG& msg);
    void onHover(const Hit& hit);
    bool isOpenSubmenu(std::size_t level, int item) const;
    void onPress(const Hit& hit);
    bool onSystemBox(POINT p) const;
    void onSystemBoxPress();
    void onRelease(const Hit& hit);
    void updateScrollBands(const Hit& hit);

    // Keyboard
    void onKey(const MSG& msg);
    void onVertical(int step);
    void onRight();
    void onMnemonic(char c);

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

}  // namespace win::menus::tracking
