// Changes made to a pop-up show on screen the next time it is open, and
// read back through the automation queries.
#include <gtest/gtest.h>

#include "platform/automation/menu_query.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/platform/menus/menu_test_window.h"
#include "tests/platform/menus/program_menu.h"

namespace win::testing {
namespace {

using automation::Driver;

// Drives a real window through RunProgram and counts pixels on the screen to prove that menu
// changes become visible. Open shows the first pop-up, waits until it is idle and records the
// window and row rectangles; Close sends the keys that leave the menu again. The tests take pixels
// or sizes before a change, alter the menu through the driver and compare afterwards. Rectangles
// belong to one layout, so they are read again after each change that moves or adds rows.
struct OpenPopup {
    RECT window{};
    std::vector<RECT> rows;
};

// Opens pop-up 0 of the bar, waits for it to be painted and reads its geometry.
OpenPopup Open(Driver& d, HWND hwnd, HMENU popup) {
    EXPECT_TRUE(d.run([=] { menus::PostOpenMenuPopup(hwnd, 0); }));
    EXPECT_TRUE(d.waitIdle());
    // If the query yields nothing, the caller gets an OpenPopup without rows, which the test's
    // check of the row count reports.
    return d
        .query([=] {
            OpenPopup open;
            GetWindowRect(menus::OpenPopupWindow(), &open.window);
            // The rows are counted at the time of the query, so the same function serves the
            // pop-up after entries were added or deleted.
            for (int i = 0; i < GetMenuItemCount(popup); ++i) {
                RECT r{};
                GetMenuItemRect(hwnd, popup, i, &r);
                open.rows.push_back(r);
            }
            return open;
        })
        .value_or(OpenPopup{});
}

// The first Escape closes the pop-up, the second leaves the bar.
void Close(Driver& d) {
    automation::testing::Key(d, "Escape");
    automation::testing::Key(d, "Escape");
}

// Runs f through the driver and returns its result by value, so pixels and rectangles stay usable
// once the pop-up is closed. There is no fallback as in Open: value() throws when the query gives
// no result.
template <typename F>
auto OnScreen(Driver& d, F f) {
    return d.query(f).value();
}

// The left 14 pixels of a row hold the check mark and LabelPart takes the rest, so a row from 0 to
// 100 splits into 0 to 14 and 14 to 100. The split keeps a new check mark from counting as a
// changed label.
RECT CheckColumn(const RECT& row) {
    return {row.left, row.top, row.left + 14, row.bottom};
}
RECT LabelPart(const RECT& row) {
    return {row.left + 14, row.top, row.right, row.bottom};
}

TEST(PopupScreenshot, EveryChangeShowsAndReadsBack) {
    MenuTestWindow window(kProgramMenu);
    HMENU file = window.popup(0);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        OpenPopup before = Open(d, window.hwnd(), file);
        // Later steps index the rows directly, so a wrong count has to end the lambda here.
        ASSERT_EQ(before.rows.size(), 4u);
        // The colours are asked for at run time, so the pixel counts follow the system colours in
        // use.
        COLORREF text = OnScreen(d, [] { return GetSysColor(COLOR_MENUTEXT); });
        COLORREF gray = OnScreen(d, [] { return GetSysColor(COLOR_GRAYTEXT); });
        auto newGopher = OnScreen(d, [&] { return ScreenPixels(LabelPart(before.rows[0])); });
        int checkBefore =
            OnScreen(d, [&] { return CountColour(CheckColumn(before.rows[0]), text); });
        // Row 0 is still enabled and serves as the baseline for gray; row 1 is the grayed entry
        // that is enabled later.
        int grayBefore = OnScreen(d, [&] { return CountColour(before.rows[0], gray); });
        int saveGray = OnScreen(d, [&] { return CountColour(before.rows[1], gray); });
        EXPECT_GT(saveGray, 10) << "Save As is drawn grayed";
        Close(d);

        d.run([&] {
            // Has to come before the check and the graying, since ModifyMenu replaces the flags
            // and would wipe both out again.
            ModifyMenu(file, 305, MF_BYCOMMAND | MF_STRING, 305, "&Connect...\tCtrl+N");
            CheckMenuItem(file, 305, MF_BYCOMMAND | MF_CHECKED);
            EnableMenuItem(file, 0, MF_BYPOSITION | MF_GRAYED);
            EnableMenuItem(file, 306, MF_BYCOMMAND | MF_ENABLED);
        });
        OpenPopup after = Open(d, window.hwnd(), file);
        EXPECT_NE(OnScreen(d, [&] { return ScreenPixels(LabelPart(after.rows[0])); }), newGopher);
        // The entry is now grayed, so its check mark has to be looked for in gray and not in the
        // text colour. The margin of five pixels keeps a stray pixel from passing as a mark.
        EXPECT_GT(OnScreen(d, [&] { return CountColour(CheckColumn(after.rows[0]), gray); }),
                  checkBefore + 5)
            << "the check mark, in the grayed colour";
        EXPECT_GT(OnScreen(d, [&] { return CountColour(after.rows[0], gray); }), grayBefore + 10);
        EXPECT_EQ(OnScreen(d, [&] { return CountColour(after.rows[1], gray); }), 0)
            << "Save As enabled";
        // The path names the entry by its visible label: the ampersand and the shortcut after the
        // tab are left out.
        auto entry = OnScreen(
            d, [&] { return automation::FindMenuEntry(window.hwnd(), "File>Connect..."); });
        ASSERT_TRUE(entry.has_value());
        EXPECT_TRUE(entry->checked);
        EXPECT_TRUE(entry->grayed);
        Close(d);

        int rowHeight = before.rows[0].bottom - before.rows[0].top;
        // Position 2 is just before the separator, so the new entry becomes rows[2] and the pop-up
        // grows by one normal row.
        d.run([&] { InsertMenu(file, 2, MF_BYPOSITION | MF_STRING, 307, "&View Item"); });
        OpenPopup grown = Open(d, window.hwnd(), file);
        EXPECT_EQ(grown.window.bottom - grown.window.top,
                  before.window.bottom - before.window.top + rowHeight);
        EXPECT_GT(OnScreen(d, [&] { return CountColour(grown.rows[2], text); }), 10);
        EXPECT_TRUE(OnScreen(d, [&] {
            return automation::FindMenuEntry(window.hwnd(), "File>View Item").has_value();
        }));
        Close(d);

        d.run([&] {
            DeleteMenu(file, 307, MF_BYCOMMAND);
            // With 307 gone, position 0 is the Connect entry. Three of the four original entries
            // remain, so the height is compared with the first opening less one row.
            DeleteMenu(file, 0, MF_BYPOSITION);
        });
        OpenPopup shrunk = Open(d, window.hwnd(), file);
        EXPECT_EQ(shrunk.window.bottom - shrunk.window.top,
                  before.window.bottom - before.window.top - rowHeight);
        EXPECT_FALSE(OnScreen(d, [&] {
            return automation::FindMenuEntry(window.hwnd(), "File>Connect...").has_value();
        }));
        Close(d);
    });
}

TEST(PopupScreenshot, AChangeWhileOpenIsRepaintedAtOnce) {
    MenuTestWindow window(kProgramMenu);
    HMENU bookmarks = window.popup(2);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        d.run([&] { menus::PostOpenMenuPopup(window.hwnd(), 2); });
        d.waitIdle();
        RECT before = OnScreen(d, [] {
            RECT r{};
            GetWindowRect(menus::OpenPopupWindow(), &r);
            return r;
        });
        // What the Bookmarks pop-up does in WM_INITMENUPOPUP, here while it is open.
        d.run([&] { InsertMenu(bookmarks, 3, MF_BYPOSITION | MF_STRING, 4, "Floodgap"); });
        // Asked for only after the insertion, because the row did not exist in the earlier layout.
        RECT row = OnScreen(d, [&] {
            RECT r{};
            GetMenuItemRect(window.hwnd(), bookmarks, 3, &r);
            return r;
        });
        RECT after = OnScreen(d, [] {
            RECT r{};
            GetWindowRect(menus::OpenPopupWindow(), &r);
            return r;
        });
        // The pop-up was never closed in between, so the open window itself must have grown.
        EXPECT_GT(after.bottom, before.bottom);
        COLORREF text = OnScreen(d, [] { return GetSysColor(COLOR_MENUTEXT); });
        EXPECT_GT(OnScreen(d, [&] { return CountColour(row, text); }), 10);
        Close(d);
    });
}

TEST(BarScreenshot, EnablingAPopupByPositionShowsOnTheBar) {
    MenuTestWindow window(kProgramMenu);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        COLORREF gray = OnScreen(d, [] { return GetSysColor(COLOR_GRAYTEXT); });
        // The rectangle stays valid for the later count, since enabling an entry does not change
        // its text.
        RECT recent = OnScreen(d, [&] {
            RECT r{};
            GetMenuItemRect(window.hwnd(), window.bar(), 3, &r);
            return r;
        });
        EXPECT_GT(OnScreen(d, [&] { return CountColour(recent, gray); }), 10) << "grayed";
        // What the history does when its second page is made.
        d.run([&] {
            EnableMenuItem(GetMenu(window.hwnd()), 3, MF_BYPOSITION | MF_ENABLED);
            DrawMenuBar(window.hwnd());
        });
        EXPECT_EQ(OnScreen(d, [&] { return CountColour(recent, gray); }), 0);
        // Minimised, the window shows its icon; a change to the bar must not paint over it.
        RECT icon = OnScreen(d, [&] {
            ShowWindow(window.hwnd(), SW_MINIMIZE);
            RECT r{};
            GetWindowRect(window.hwnd(), &r);
            return r;
        });
        auto iconPixels = OnScreen(d, [&] { return ScreenPixels(icon); });
        // No DrawMenuBar follows, so this checks the painting done by EnableMenuItem itself.
        // Graying would alter the bar's pixels, and the exact comparison shows if any reached the
        // icon.
        d.run([&] { EnableMenuItem(window.bar(), 3, MF_BYPOSITION | MF_GRAYED); });
        EXPECT_EQ(OnScreen(d, [&] { return ScreenPixels(icon); }), iconPixels);
        d.run([&] {
            // Undoes the graying while still minimised, so that the pop-up can be opened after the
            // window is restored.
            EnableMenuItem(window.bar(), 3, MF_BYPOSITION | MF_ENABLED);
            ShowWindow(window.hwnd(), SW_RESTORE);
        });
        d.run([&] { menus::PostOpenMenuPopup(window.hwnd(), 3); });
        EXPECT_EQ(OnScreen(d, [] { return menus::OpenPopupMenu(); }), window.popup(3))
            << "an enabled pop-up opens";
        Close(d);
    });
    // The whole run may log two records only, so enabling, graying, minimising and restoring must
    // add none to those of the one opening.
    EXPECT_EQ(window.log.size(), 2u);
}

}  // namespace
}  // namespace win::testing
