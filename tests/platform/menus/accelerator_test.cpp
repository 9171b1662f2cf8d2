// TranslateAccelerator: the pop-up that holds the command is initialised
// before the command arrives, a grayed command is not sent, and the
// WM_COMMAND of an accelerator is told apart by its lParam.
#include <gtest/gtest.h>

#include <vector>

#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/platform/menus/menu_test_window.h"
#include "tests/platform/menus/program_menu.h"

namespace win::testing {
namespace {

// Checks what a window receives when a key chord matches an accelerator. The fixture builds a
// table from these entries for each test, and press plays chords through RunProgram and hands back
// the messages the window logged. Some commands sit in a pop-up of the test menu and others, such
// as 1025, 300 and 310, in none, which decides whether init messages come first. The last test
// skips the driver and passes hand-made messages to TranslateAccelerator.
constexpr ACCEL kTable[] = {
    {FVIRTKEY | FCONTROL, 'N', 305},       {FVIRTKEY | FCONTROL, 'S', 306},
    {FVIRTKEY | FCONTROL, 'A', 314},       {FVIRTKEY | FCONTROL | FALT, 'A', 315},
    {FVIRTKEY | FALT, 'S', 300},           {FVIRTKEY, VK_F1, 1025},
    {FVIRTKEY | FALT, VK_OEM_PERIOD, 310},
};

class Accelerators : public ::testing::Test {
  protected:
    void SetUp() override { table = CreateAcceleratorTable(kTable, std::size(kTable)); }
    void TearDown() override { DestroyAcceleratorTable(table); }

    // Presses the chords one after another and returns what the window got.
    std::vector<Recorded> press(MenuTestWindow& window, std::vector<const char*> chords) {
        // The log is read only after RunProgram has returned. It belongs to the window and is not
        // cleared here, so a second press on the same window would return the earlier messages
        // too.
        RunProgram(window.hwnd(), table, [&](automation::Driver& d) {
            for (const char* chord : chords)
                EXPECT_TRUE(automation::testing::Key(d, chord));
        });
        return window.log;
    }

    HACCEL table = nullptr;
};

TEST_F(Accelerators, InitialiseThePopupThatHoldsTheCommandFirst) {
    MenuTestWindow window(kProgramMenu);
    std::vector<Recorded> log = press(window, {"Ctrl+N", "Ctrl+A"});
    // Each chord yields three messages, WM_INITMENU, WM_INITMENUPOPUP and WM_COMMAND: Ctrl+N fills
    // log[0] to log[2] and Ctrl+A log[3] to log[5].
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].message, WM_INITMENU);
    EXPECT_EQ(log[0].wParam, HandleToWParam(window.bar()));
    EXPECT_EQ(log[1].message, WM_INITMENUPOPUP);
    EXPECT_EQ(log[1].wParam, HandleToWParam(window.popup(0)));
    EXPECT_EQ(log[1].lParam, MAKELONG(0, 0));
    EXPECT_EQ(log[2].message, WM_COMMAND);
    EXPECT_EQ(log[2].wParam, 305u);
    // The high word 1 marks an accelerator, so lParam is 0x10000 and not 1.
    EXPECT_EQ(log[2].lParam, MAKELONG(0, 1));
    // The Bookmarks pop-up is the fourth entry of the bar.
    EXPECT_EQ(log[4].message, WM_INITMENUPOPUP);
    EXPECT_EQ(log[4].wParam, HandleToWParam(window.popup(2)));
    // The low word is the position in the bar counted from zero, the same index that popup()
    // takes.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(log[4].lParam)), 2);
    EXPECT_EQ(log[5].wParam, 314u);
}

TEST_F(Accelerators, ACommandInNoPopupComesAlone) {
    MenuTestWindow window(kProgramMenu);
    std::vector<Recorded> log = press(window, {"F1", "Alt+S", "Alt+."});
    // Three chords give exactly three messages, so no init message was sent for any of them.
    ASSERT_EQ(log.size(), 3u);
    for (const Recorded& r : log) {
        EXPECT_EQ(r.message, WM_COMMAND);
        EXPECT_EQ(r.lParam, MAKELONG(0, 1)) << "never the status bar's lParam 1";
    }
    EXPECT_EQ(window.commands(), (std::vector<UINT>{1025, 300, 310}));
}

TEST_F(Accelerators, TheStateLeftByTheInitMessagesDecides) {
    MenuTestWindow window(kProgramMenu);
    // As the program does: Save As is enabled only with a selection, New
    // Gopher grayed while a transfer runs.
    window.onMessage = [&](UINT message, WPARAM, LPARAM lParam) {
        // Only the init message of the pop-up at position 0 changes the states; that pop-up holds
        // both 305 and 306.
        if (message != WM_INITMENUPOPUP || LOWORD(static_cast<std::uintptr_t>(lParam)) != 0)
            return;
        EnableMenuItem(window.bar(), 306, MF_ENABLED);
        EnableMenuItem(window.bar(), 305, MF_GRAYED | MF_DISABLED);
    };
    press(window, {"Ctrl+N", "Ctrl+S"});
    // Both chords initialise the pop-up, and the handler runs before the state is looked at. By
    // then 305 is grayed and its command is held back, while 306, grayed at the start, is enabled
    // and gets through.
    EXPECT_EQ(window.commands(), (std::vector<UINT>{306}));

    MenuTestWindow plain(kProgramMenu);
    press(plain, {"Ctrl+S"});
    EXPECT_TRUE(plain.commands().empty()) << "Save As is grayed in the resource";
    // The two records are the init messages; a third would be the command that must not come.
    ASSERT_EQ(plain.log.size(), 2u) << "the pop-up was still initialised";
}

TEST_F(Accelerators, ModifiersMustMatchExactly) {
    MenuTestWindow window(kProgramMenu);
    press(window, {"Ctrl+Alt+A", "Ctrl+Shift+N", "N", "Alt+N"});
    // Ctrl+Alt+A selects 315 and not the plain Ctrl+A entry 314. Ctrl+Shift+N has a modifier too
    // many for 305, N alone has none, and Alt+N has the wrong one.
    EXPECT_EQ(window.commands(), (std::vector<UINT>{315}));
}

TEST(AcceleratorTables, MatchCharactersAndRefuseStaleHandles) {
    const ACCEL entries[] = {{0, 3, 500}, {FALT, 'q', 2}};
    HACCEL table = CreateAcceleratorTable(entries, 2);
    MenuTestWindow window(kProgramMenu);
    // The first entry has no FVIRTKEY, so it is matched against the character code of a WM_CHAR; 3
    // is what Ctrl+C produces.
    MSG ctrlC{window.hwnd(), WM_CHAR, 3, 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(window.hwnd(), table, &ctrlC), 1);
    MSG plainQ{window.hwnd(), WM_CHAR, 'q', 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(window.hwnd(), table, &plainQ), 0) << "needs Alt";
    // The same 3 in a WM_KEYDOWN is a virtual key code, so a character entry must not match it.
    MSG keyDown{window.hwnd(), WM_KEYDOWN, 3, 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(window.hwnd(), table, &keyDown), 0);
    EXPECT_EQ(window.commands(), (std::vector<UINT>{500}));

    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // This very message matched before, so the 0 can only come from the destroyed table.
    EXPECT_EQ(TranslateAccelerator(window.hwnd(), table, &ctrlC), 0);
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    EXPECT_EQ(CreateAcceleratorTable(entries, 0), nullptr);
}

}  // namespace
}  // namespace win::testing
