// The entry calls against the original platform's rules: positions and
// commands, nested pop-ups, states returned, stale handles refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/menus/menus.h"

namespace win {
namespace {

// Exercises the menu calls on a small bar with two pop-ups, checking what they return and how the
// entries look afterwards. The fixture builds the bar anew for each test and frees it through the
// bar alone, as the attached pop-ups go with it. Lookups by command search nested pop-ups, while
// lookups by position stay in the given menu. The two tests without the fixture cover pop-ups that
// contain each other and a large number of handles.
std::string TextAt(HMENU menu, UINT position) {
    char buffer[64];
    // The buffer is not initialised, so this relies on GetMenuString writing a terminator even
    // when it finds no entry.
    GetMenuString(menu, position, buffer, sizeof buffer, MF_BYPOSITION);
    return buffer;
}

// A bar shaped like the program's: File with commands, Recent with a separator.
class MenuModel : public ::testing::Test {
  protected:
    void SetUp() override {
        bar = CreateMenu();
        file = CreatePopupMenu();
        recent = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 305, "&New Gopher...\tCtrl+N");
        AppendMenu(file, MF_STRING | MF_GRAYED, 306, "Save &As...\tCtrl+S");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING, 304, "E&xit");
        AppendMenu(recent, MF_STRING, 316, "&Previous Site\tCtl+B");
        AppendMenu(recent, MF_SEPARATOR, 0, nullptr);
        // For MF_POPUP the id parameter carries the handle of the pop-up. From here on the bar
        // owns it.
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenu(bar, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(recent), "&Recent");
    }
    // Destroys file and recent as well; destroying them separately would use stale handles.
    void TearDown() override { DestroyMenu(bar); }

    HMENU bar = nullptr;
    HMENU file = nullptr;
    HMENU recent = nullptr;
};

TEST_F(MenuModel, ReadsEntriesByPosition) {
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetSubMenu(bar, 1), recent);
    EXPECT_EQ(GetSubMenu(file, 0), nullptr);
    EXPECT_EQ(GetMenuItemID(file, 0), 305u);
    EXPECT_EQ(GetMenuItemID(file, 2), 0u) << "a separator";
    // A pop-up entry and a position past the end both give kNoMenuItem, while a separator gives
    // its id 0, so the two results must be told apart.
    EXPECT_EQ(GetMenuItemID(bar, 0), kNoMenuItem) << "a pop-up";
    EXPECT_EQ(GetMenuItemID(file, 4), kNoMenuItem);
    EXPECT_EQ(TextAt(file, 1), "Save &As...\tCtrl+S");
    EXPECT_EQ(TextAt(bar, 1), "&Recent");
}

TEST_F(MenuModel, StateOfAPopupEntryCarriesItsCount) {
    UINT state = GetMenuState(bar, 1, MF_BYPOSITION);
    // For a pop-up entry the high byte is the number of its entries and the low byte its flags.
    // Recent has two entries, the separator included, so the low word is 0x0211.
    EXPECT_EQ(HIBYTE(state), 2);
    EXPECT_EQ(state & 0xFF, MF_POPUP | MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar, 306, MF_BYCOMMAND), MF_GRAYED) << "found inside a pop-up";
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), kNoMenuItem);
}

TEST_F(MenuModel, CheckAndEnableReturnThePreviousState) {
    EXPECT_EQ(CheckMenuItem(bar, 316, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(bar, 316, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    // MF_BYCOMMAND is zero, so a call that names neither mode searches by command.
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_CHECKED), kNoMenuItem);

    EXPECT_EQ(EnableMenuItem(file, 306, MF_ENABLED), MF_GRAYED);
    // Position 1 is the same entry 306 that was just enabled, so the previous state is MF_ENABLED.
    EXPECT_EQ(EnableMenuItem(file, 1, MF_BYPOSITION | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(file, 306, MF_BYCOMMAND), MF_DISABLED | MF_GRAYED);
    // The bar's own entry for a pop-up is reached by position.
    EXPECT_EQ(EnableMenuItem(bar, 1, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
    // The mask is needed because the state of a pop-up entry also holds MF_POPUP and the count.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED), 0u);
    EXPECT_EQ(EnableMenuItem(bar, 7, MF_BYPOSITION | MF_GRAYED), kNoMenuItem);
}

TEST_F(MenuModel, InsertByPositionAndByCommand) {
    // The Recent pop-up grows by position, past its end meaning "append".
    EXPECT_TRUE(InsertMenu(recent, 2, MF_BYPOSITION | MF_STRING, 4, "Home"));
    EXPECT_TRUE(InsertMenu(recent, 0xFFFFFFFF, MF_BYPOSITION | MF_STRING, 5, "Second"));
    EXPECT_EQ(GetMenuItemID(recent, 2), 4u);
    EXPECT_EQ(GetMenuItemID(recent, 3), 5u);
    // By command the entry goes before the command, in the pop-up that holds it.
    EXPECT_TRUE(InsertMenu(bar, 304, MF_BYCOMMAND | MF_STRING, 307, "&View"));
    EXPECT_EQ(GetMenuItemCount(file), 5);
    // File was 305, 306, separator, 304. The new entry takes position 3 from 304, which moves to
    // 4.
    EXPECT_EQ(GetMenuItemID(file, 3), 307u);
    EXPECT_EQ(GetMenuItemID(file, 4), 304u);
    // With no such command there is no place to insert before, so nothing is added; only a
    // position past the end means "append".
    EXPECT_FALSE(InsertMenu(bar, 999, MF_BYCOMMAND, 1, "x"));
}

TEST_F(MenuModel, ModifyReplacesTextIdAndState) {
    ASSERT_TRUE(ModifyMenu(file, 306, MF_BYCOMMAND | MF_STRING, 306, "Save..."));
    // The entry was grayed by SetUp. The new flags do not include MF_GRAYED, so the modification
    // also enables it.
    EXPECT_EQ(GetMenuState(file, 306, MF_BYCOMMAND), MF_ENABLED) << "flags are replaced";
    EXPECT_EQ(TextAt(file, 1), "Save...");
    ASSERT_TRUE(ModifyMenu(file, 0, MF_BYPOSITION | MF_STRING | MF_CHECKED, 400, "Other"));
    EXPECT_EQ(GetMenuItemID(file, 0), 400u);
    EXPECT_EQ(GetMenuState(file, 400, MF_BYCOMMAND), MF_CHECKED);
    // Position 0 now has the id 400, so a search for 305 finds nothing.
    EXPECT_FALSE(ModifyMenu(file, 305, MF_BYCOMMAND, 305, "gone"));
}

TEST_F(MenuModel, DeleteDestroysAPopupAndRemoveHandsItBack) {
    HMENU extra = CreatePopupMenu();
    AppendMenu(extra, MF_STRING, 1, "x");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(extra), "E&xtra");
    // Removing only detaches the pop-up. Its handle stays valid and can be attached again, which
    // the next step does; a pop-up left detached has to be destroyed by its holder.
    ASSERT_TRUE(RemoveMenu(bar, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(extra));
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(extra), "E&xtra");
    ASSERT_TRUE(DeleteMenu(bar, 2, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(extra));
    EXPECT_EQ(GetMenuItemCount(bar), 2);

    ASSERT_TRUE(DeleteMenu(bar, 305, MF_BYCOMMAND));
    // The command was deleted from inside File through the bar, and the entries behind it move up:
    // 306 is now at position 0.
    EXPECT_EQ(GetMenuItemID(file, 0), 306u);
    EXPECT_FALSE(DeleteMenu(bar, 305, MF_BYCOMMAND));
}

TEST_F(MenuModel, DestroyedHandlesAreRefusedEvenWhenTheSlotIsReused) {
    HMENU old = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(old));
    HMENU fresh = CreatePopupMenu();
    // Even if the new menu takes over the old one's storage, its handle must differ, or a stale
    // handle would reach the new menu.
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(IsMenu(old));
    EXPECT_EQ(GetMenuItemCount(old), -1);
    EXPECT_FALSE(AppendMenu(old, MF_STRING, 1, "x"));
    // The append through the old handle must have left no entry in the new menu.
    EXPECT_EQ(GetMenuItemCount(fresh), 0);
    EXPECT_FALSE(DestroyMenu(old));
    DestroyMenu(fresh);
    EXPECT_FALSE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(old), "stale"));
}

TEST_F(MenuModel, APopupCannotHoldItself) {
    // Only a menu placed directly in itself is refused; a loop through a second menu is accepted,
    // as the next test shows.
    EXPECT_FALSE(AppendMenu(file, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "loop"));
    EXPECT_FALSE(
        ModifyMenu(file, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(file), "loop"));
}

TEST(MenuCycles, SearchesAndDestructionEndWhenPopupsHoldEachOther) {
    HMENU a = CreatePopupMenu();
    HMENU b = CreatePopupMenu();
    // Each search visits a menu once; a depth limit alone would make 6^16 visits here.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(AppendMenu(a, MF_POPUP, reinterpret_cast<UINT_PTR>(b), "b"));
        ASSERT_TRUE(AppendMenu(b, MF_POPUP, reinterpret_cast<UINT_PTR>(a), "a"));
    }
    AppendMenu(b, MF_STRING, 42, "found");
    // 42 is in b, behind six links that lead back to a, so the search has to pass the loops to
    // reach it.
    EXPECT_EQ(GetMenuState(a, 42, MF_BYCOMMAND), MF_ENABLED);
    // An id that exists nowhere is the hard case: the search can end only after every reachable
    // menu has been visited.
    EXPECT_EQ(GetMenuState(a, 43, MF_BYCOMMAND), kNoMenuItem);
    // Destruction follows the same loops, so it has to cope with meeting a menu that is already
    // being destroyed.
    EXPECT_TRUE(DestroyMenu(a));
    EXPECT_FALSE(IsMenu(b));
}

TEST_F(MenuModel, StringsAreCutToTheBuffer) {
    char small[6] = "?????";
    // Six bytes hold five characters and the terminator; the returned 5 does not count the
    // terminator.
    EXPECT_EQ(GetMenuString(file, 305, small, sizeof small, MF_BYCOMMAND), 5);
    EXPECT_STREQ(small, "&New ");
    // Without a buffer the full length comes back: "&New Gopher..." has 14 characters, the tab
    // makes 15 and "Ctrl+N" 21.
    EXPECT_EQ(GetMenuString(file, 305, nullptr, 0, MF_BYCOMMAND), 21);
    char none[4] = "abc";
    EXPECT_EQ(GetMenuString(file, 999, none, sizeof none, MF_BYCOMMAND), 0);
    // A failed lookup also empties the buffer, so a caller that ignores the 0 does not read old
    // text.
    EXPECT_STREQ(none, "");
}

TEST(MenuHandles, ManyMenusKeepDistinctHandles) {
    std::vector<HMENU> menus;
    for (int i = 0; i < 1000; ++i)
        menus.push_back(CreatePopupMenu());
    // Destroying every other menu leaves gaps between live ones; the 500 remaining handles must
    // still be valid.
    for (std::size_t i = 0; i < menus.size(); i += 2)
        DestroyMenu(menus[i]);
    for (std::size_t i = 1; i < menus.size(); i += 2) {
        EXPECT_TRUE(IsMenu(menus[i]));
        DestroyMenu(menus[i]);
    }
}

}  // namespace
}  // namespace win
