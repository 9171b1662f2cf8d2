// Using the bar with the keyboard and the mouse: the init messages a program
// relies on, navigation, mnemonics, and WM_COMMAND with lParam 0.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/host.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/platform/menus/menu_test_window.h"
#include "tests/platform/menus/program_menu.h"

namespace win::testing {
namespace {

using automation::Driver;
using automation::testing::Key;
using automation::testing::ScreenRect;

// A pop-up "&Many" far taller than the screen: entries 1000 to 1299.
std::string LongPopupScript() {
    std::string script = "POPUP \"&Many\"\n";
    for (int i = 0; i < 300; ++i)
        script +=
            "MENUITEM \"Entry " + std::to_string(i) + "\", " + std::to_string(1000 + i) + "\n";
    return script + "END\n";
}

bool TapAlt(Driver& d) {
    // Press and release go in together with no other key between them, so this counts as Alt alone
    // and not as the start of a mnemonic.
    return d.run([] {
        host::InjectKey(VK_MENU, true);
        host::InjectKey(VK_MENU, false);
    });
}

HMENU OpenMenu(Driver& d) {
    // A query that gives no result also reads as null here, the same as no pop-up being open.
    return d.query([] { return menus::OpenPopupMenu(); }).value_or(nullptr);
}

bool Active(Driver& d) {
    return d.query([] { return menus::IsMenuActive(); }).value_or(false);
}

POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The rectangle is in screen coordinates and can feed a click directly. A pop-up's entries have a
// place only once it has been opened, so ask after opening it. On failure the rectangle is empty
// and its centre is the screen's corner.
RECT ItemRect(Driver& d, HWND hwnd, HMENU menu, int position) {
    return d
        .query([=] {
            RECT r{};
            EXPECT_TRUE(GetMenuItemRect(hwnd, menu, position, &r)) << "entry " << position;
            return r;
        })
        .value_or(RECT{});
}

bool Click(Driver& d, POINT p) {
    return d.click(p.x, p.y);
}

std::vector<int> PopupPositions(const MenuTestWindow& window) {
    std::vector<int> positions;
    for (const Recorded& r : window.log) {
        // The low word of lParam is the pop-up's position in the menu that holds it. The high
        // word, which marks the system menu, is dropped.
        if (r.message == WM_INITMENUPOPUP)
            positions.push_back(LOWORD(static_cast<std::uintptr_t>(r.lParam)));
    }
    return positions;
}

// In File, position 0 is New Gopher, 1 the grayed Save As, 2 a separator and 3 the entry with id
// 304. The first Down opens the pop-up with position 0 selected, the next goes to 1, and the last
// skips 2 and lands on 3, which Enter takes.
TEST(MenuKeyboard, AltThenArrowsThenEnterChoosesACommand) {
    MenuTestWindow window(kProgramMenu);
    HMENU file = window.popup(0);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        ASSERT_TRUE(TapAlt(d));
        EXPECT_TRUE(Active(d)) << "Alt alone selects the bar";
        EXPECT_EQ(OpenMenu(d), nullptr);
        Key(d, "Down");
        EXPECT_EQ(OpenMenu(d), file);
        // New Gopher is selected; the grayed Save As can be passed over, the separator is skipped.
        Key(d, "Down");
        Key(d, "Down");
        Key(d, "Enter");
        EXPECT_FALSE(Active(d));
    });
    // At least WM_INITMENU, WM_INITMENUPOPUP and WM_COMMAND must be there. It is an ASSERT because
    // front and back on an empty log would be undefined.
    ASSERT_GE(window.log.size(), 3u);
    EXPECT_EQ(window.log.front().message, WM_INITMENU);
    EXPECT_EQ(PopupPositions(window), (std::vector<int>{0}));
    EXPECT_EQ(window.log.back().message, WM_COMMAND);
    EXPECT_EQ(window.log.back().wParam, 304u);
    EXPECT_EQ(window.log.back().lParam, 0) << "menu commands carry lParam 0";
}

// The pop-ups open in this order: File 0, Edit 1, File 0, the system menu 0, Help 4, and the one
// at 2. Recent at 3 is only highlighted on the way, so it adds no entry to the positions.
TEST(MenuKeyboard, LeftAndRightWalkTheBarAndWrap) {
    MenuTestWindow window(kProgramMenu);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Key(d, "Alt+F");
        EXPECT_EQ(OpenMenu(d), window.popup(0));
        Key(d, "Right");
        EXPECT_EQ(OpenMenu(d), window.popup(1));
        Key(d, "Left");
        Key(d, "Left");
        // FALSE asks for the system menu the window is using; TRUE would reset it to the default
        // one.
        EXPECT_EQ(OpenMenu(d), d.query([&] { return GetSystemMenu(window.hwnd(), FALSE); }))
            << "the system menu sits before File";
        Key(d, "Left");
        EXPECT_EQ(OpenMenu(d), window.popup(4)) << "wraps to Help";
        Key(d, "Left");
        EXPECT_EQ(OpenMenu(d), nullptr) << "Recent is grayed: highlighted, not opened";
        EXPECT_TRUE(Active(d));
        Key(d, "Left");
        EXPECT_EQ(OpenMenu(d), window.popup(2));
        Key(d, "Escape");
        EXPECT_EQ(OpenMenu(d), nullptr);
        EXPECT_TRUE(Active(d)) << "the first Escape closes only the pop-up";
        Key(d, "Escape");
        EXPECT_FALSE(Active(d));
    });
    // The system menu's WM_INITMENUPOPUP gives position 0 too.
    EXPECT_EQ(PopupPositions(window), (std::vector<int>{0, 1, 0, 0, 4, 2}));
    EXPECT_TRUE(window.commands().empty());
}

TEST(MenuKeyboard, MnemonicsOpenAndChoose) {
    MenuTestWindow window(kProgramMenu);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Key(d, "Alt+H");
        EXPECT_EQ(OpenMenu(d), window.popup(4));
        Key(d, "A");
        EXPECT_FALSE(Active(d));
        // The same letter means different things by pop-up: in Help, A chose command 309, while in
        // File it finds Save As. Enter on that grayed entry neither sends a command nor closes the
        // menu, so X can still choose 304.
        Key(d, "Alt+F");
        Key(d, "A");  // Save As is grayed: selected, not taken
        EXPECT_TRUE(Active(d));
        Key(d, "Enter");
        EXPECT_TRUE(Active(d));
        Key(d, "X");
        EXPECT_FALSE(Active(d));
    });
    EXPECT_EQ(window.commands(), (std::vector<UINT>{309, 304}));
}

TEST(MenuMouse, ClickOpensAndClickChooses) {
    MenuTestWindow window(kProgramMenu);
    HMENU file = window.popup(0);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Click(d, Centre(ItemRect(d, window.hwnd(), window.bar(), 0)));
        ASSERT_EQ(OpenMenu(d), file);
        // Position 1 is the grayed entry. The click leaves the pop-up open, which lets the next
        // click go to position 3 without opening it again.
        Click(d, Centre(ItemRect(d, window.hwnd(), file, 1)));
        EXPECT_EQ(OpenMenu(d), file) << "a grayed entry does nothing";
        Click(d, Centre(ItemRect(d, window.hwnd(), file, 3)));
        EXPECT_FALSE(Active(d));
    });
    EXPECT_EQ(window.commands(), (std::vector<UINT>{304}));
    EXPECT_EQ(window.log.back().lParam, 0);
}

// Only the first drag gives a command. The clicks before it open and close Help, and the second
// drag lets go over nothing, so 309 is logged once.
TEST(MenuMouse, DragFromTheTitleAndReleaseOnAnEntryChoosesIt) {
    MenuTestWindow window(kProgramMenu);
    HMENU help = window.popup(4);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        POINT title = Centre(ItemRect(d, window.hwnd(), window.bar(), 4));
        // The pop-up's place is known once it is open; open it once to learn it.
        Click(d, title);
        POINT about = Centre(ItemRect(d, window.hwnd(), help, 1));
        // A second click on the open title closes it, so the drag starts from a closed menu and
        // its own press has to open the pop-up.
        Click(d, title);
        EXPECT_FALSE(Active(d));
        d.drag(title.x, title.y, about.x, about.y);
        EXPECT_FALSE(Active(d));
        // Dragged off everything, the release closes the menu without a command.
        d.drag(title.x, title.y, 900, 700);
        EXPECT_FALSE(Active(d));
    });
    EXPECT_EQ(window.commands(), (std::vector<UINT>{309}));
}

// Edit opens twice and the hover opens the pop-up at 2, which gives the positions 1, 1, 2. The
// last click, on the title that is already open, closes it and opens nothing, so no fourth
// position appears.
TEST(MenuMouse, ClickingOutsideOrOnTheOpenTitleCloses) {
    MenuTestWindow window(kProgramMenu);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        RECT edit = ItemRect(d, window.hwnd(), window.bar(), 1);
        Click(d, Centre(edit));
        EXPECT_EQ(OpenMenu(d), window.popup(1));
        // The window covers 100 to 500 across and 100 to 400 down, so this point is well clear of
        // both the window and its pop-up.
        Click(d, {900, 700});
        EXPECT_FALSE(Active(d));
        Click(d, Centre(edit));
        // Hovering along the bar swaps the open pop-up.
        RECT bookmarks = ItemRect(d, window.hwnd(), window.bar(), 2);
        d.move(Centre(bookmarks).x, Centre(bookmarks).y);
        EXPECT_EQ(OpenMenu(d), window.popup(2));
        Click(d, Centre(bookmarks));
        EXPECT_FALSE(Active(d));
    });
    EXPECT_TRUE(window.commands().empty());
    EXPECT_EQ(PopupPositions(window), (std::vector<int>{1, 1, 2}));
}

TEST(MenuBar, TheHelpPopupSitsAtTheRightEnd) {
    MenuTestWindow window(kProgramMenu);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        RECT help = ItemRect(d, window.hwnd(), window.bar(), 4);
        RECT recent = ItemRect(d, window.hwnd(), window.bar(), 3);
        // The client area's right edge is turned into screen coordinates, as the entry rectangles
        // already are.
        POINT clientRight = d.query([&] {
                                 RECT c;
                                 GetClientRect(window.hwnd(), &c);
                                 POINT p{c.right, 0};
                                 ClientToScreen(window.hwnd(), &p);
                                 return p;
                             }).value_or(POINT{});
        EXPECT_EQ(help.right, clientRight.x);
        // A gap of more than 20 pixels after Recent, on the same line, shows that Help is pushed
        // to the edge and does not just follow its neighbour.
        EXPECT_GT(help.left, recent.right + 20);
        EXPECT_EQ(help.top, recent.top);
    });
}

TEST(MenuBar, ANarrowWindowWrapsTheBar) {
    // The window is only 160 pixels wide, too little for the five titles on one line.
    MenuTestWindow window(kProgramMenu, {100, 100, 260, 300});
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        RECT file = ItemRect(d, window.hwnd(), window.bar(), 0);
        RECT help = ItemRect(d, window.hwnd(), window.bar(), 4);
        EXPECT_GE(help.top, file.bottom) << "a second line";
        POINT client = d.query([&] {
                            POINT p{0, 0};
                            ClientToScreen(window.hwnd(), &p);
                            return p;
                        }).value_or(POINT{});
        EXPECT_GE(client.y, help.bottom) << "the client area starts below both lines";
        // The entries of the second line work like the first.
        Click(d, Centre(help));
        EXPECT_EQ(OpenMenu(d), window.popup(4));
        // The first Escape closes the pop-up and the second leaves the bar, so the menu is no
        // longer active when the script ends.
        Key(d, "Escape");
        Key(d, "Escape");
    });
}

TEST(MenuBar, HiliteMenuItemMarksABarEntry) {
    MenuTestWindow window(kProgramMenu);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        RECT edit = ItemRect(d, window.hwnd(), window.bar(), 1);
        COLORREF highlight = d.query([] { return GetSysColor(COLOR_HIGHLIGHT); }).value_or(0);
        // Counts pixels of the highlight colour inside the Edit title only, so a highlight drawn
        // elsewhere does not matter.
        auto lit = [&] {
            return d.query([&] { return CountColour(edit, highlight); }).value_or(0);
        };
        EXPECT_EQ(lit(), 0);
        d.run([&] { HiliteMenuItem(window.hwnd(), window.bar(), 1, MF_BYPOSITION | MF_HILITE); });
        // Asks for more than half the title's area instead of all of it, since the caption's
        // letters cover part of the highlight.
        EXPECT_GT(lit(), (edit.right - edit.left) * (edit.bottom - edit.top) / 2);
        d.run([&] { HiliteMenuItem(window.hwnd(), window.bar(), 1, MF_BYPOSITION | MF_UNHILITE); });
        EXPECT_EQ(lit(), 0);
    });
}

TEST(MenuPopup, ALongPopupScrollsToItsLastEntry) {
    const std::string script = LongPopupScript();
    MenuTestWindow window(script.c_str());
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Key(d, "Alt+M");
        HWND popup = d.query([] { return menus::OpenPopupWindow(); }).value_or(nullptr);
        ASSERT_NE(popup, nullptr);
        RECT r = ScreenRect(d, popup);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.bottom, 768) << "no taller than the screen";
        Key(d, "End");
        // Asked for after End, because scrolling moves the entries' rectangles. Entry 299 has id
        // 1299, the command Enter then sends.
        RECT last = ItemRect(d, window.hwnd(), window.popup(0), 299);
        EXPECT_GE(last.top, r.top);
        EXPECT_LE(last.bottom, r.bottom) << "the last entry scrolled into sight";
        Key(d, "Enter");
    });
    EXPECT_EQ(window.commands(), (std::vector<UINT>{1299}));
}

TEST(MenuPopup, TheWheelScrollsALongPopup) {
    const std::string script = LongPopupScript();
    MenuTestWindow window(script.c_str());
    HMENU many = window.popup(0);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Click(d, Centre(ItemRect(d, window.hwnd(), window.bar(), 0)));
        RECT first = ItemRect(d, window.hwnd(), many, 0);
        POINT inside = Centre(ItemRect(d, window.hwnd(), many, 5));
        // One notch towards the user is -120 and moves the list three rows, so the first entry
        // ends up three row heights above its old place.
        d.wheel(inside.x, inside.y, -120);
        RECT scrolled = ItemRect(d, window.hwnd(), many, 0);
        EXPECT_EQ(scrolled.top, first.top - 3 * (first.bottom - first.top));
        // Two notches back would be six rows, but only three are hidden above, so the list has to
        // stop at its top.
        d.wheel(inside.x, inside.y, 240);
        EXPECT_EQ(ItemRect(d, window.hwnd(), many, 0).top, first.top) << "stops at the top";
        // Resting on the arrow band at the bottom scrolls on its own.
        RECT popup =
            ScreenRect(d, d.query([] { return menus::OpenPopupWindow(); }).value_or(nullptr));
        d.move(inside.x, popup.bottom - 8);
        // How far it scrolls in this time depends on the timer, so the check below asks only for
        // more than one row.
        d.sleep(400);
        // Leaving the band stops the scrolling, so the list holds still while its position is
        // read.
        d.move(inside.x, inside.y);
        int row = first.bottom - first.top;
        EXPECT_LT(ItemRect(d, window.hwnd(), many, 0).top, first.top - row);
        // A hundred notches at three rows each cover all 300 entries, so wherever the timer left
        // the list, it is back at the top and entry 2, id 1002, is in sight to be clicked.
        d.wheel(inside.x, inside.y, 120 * 100);
        Click(d, Centre(ItemRect(d, window.hwnd(), many, 2)));
    });
    EXPECT_EQ(window.commands(), (std::vector<UINT>{1002}));
}

TEST(MenuKeyboard, F10EntersAndLeavesTheBar) {
    MenuTestWindow window(kProgramMenu);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Key(d, "F10");
        EXPECT_TRUE(Active(d));
        Key(d, "Enter");
        EXPECT_EQ(OpenMenu(d), window.popup(0));
        // F10 has to leave the whole menu in one press even with a pop-up open, where Escape would
        // need two.
        Key(d, "F10");
        EXPECT_FALSE(Active(d));
        Key(d, "Alt+E");
        TapAlt(d);
        EXPECT_FALSE(Active(d)) << "Alt leaves the menu";
    });
    EXPECT_TRUE(window.commands().empty());
}

TEST(MenuKeyboard, AMinimisedWindowsBarIsNotTracked) {
    MenuTestWindow window(kProgramMenu);
    HMENU system = nullptr;
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        d.run([&] {
            ShowWindow(window.hwnd(), SW_MINIMIZE);
            // Minimising a window usually hands activation to another, so it is made active again
            // for the Alt key to reach it.
            SetActiveWindow(window.hwnd());
        });
        TapAlt(d);
        system = d.query([&] { return GetSystemMenu(window.hwnd(), FALSE); }).value_or(nullptr);
        EXPECT_EQ(OpenMenu(d), system) << "Alt opens the icon's system menu instead";
        Key(d, "Escape");
        EXPECT_FALSE(Active(d));
        // The request itself is posted successfully; what must not happen is that it opens a
        // pop-up of a bar that is not on show.
        EXPECT_TRUE(d.run([&] { menus::PostOpenMenuPopup(window.hwnd(), 0); }));
        EXPECT_FALSE(Active(d));
        EXPECT_EQ(OpenMenu(d), nullptr);
    });
    // wParam of both init messages is the handle of the menu concerned, so each entry logged must
    // name the system menu and none the bar or its pop-ups.
    for (const Recorded& r : window.log)
        EXPECT_EQ(r.wParam, HandleToWParam(system))
            << "no init message for a bar that is not shown";
}

// The positions 0, 1, 1 are View on the bar, then Fonts within View twice, first by Right and
// later by its mnemonic. Down is needed first because the pop-up opens with Plain selected. With
// Fonts open again, L is looked up there and sends 12.
TEST(MenuKeyboard, CascadesOpenToTheRightAndCloseToTheLeft) {
    MenuTestWindow window(R"(
POPUP "&View"
    MENUITEM "&Plain", 10
    POPUP "&Fonts"
        MENUITEM "&Small", 11
        MENUITEM "&Large", 12
    END
END
)");
    HMENU view = window.popup(0);
    HMENU fonts = GetSubMenu(view, 1);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Key(d, "Alt+V");
        Key(d, "Down");
        Key(d, "Right");
        EXPECT_EQ(OpenMenu(d), fonts);
        // Both rectangles are read while the cascade is open, as the next Left closes it and
        // leaves View as the open pop-up.
        RECT outer = ItemRect(d, window.hwnd(), view, 1);
        RECT inner = ItemRect(d, window.hwnd(), fonts, 0);
        EXPECT_GE(inner.left, outer.right) << "to the right of its entry";
        Key(d, "Left");
        EXPECT_EQ(OpenMenu(d), view);
        Key(d, "F");  // the mnemonic opens the cascade
        Key(d, "L");
    });
    EXPECT_EQ(PopupPositions(window), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(window.commands(), (std::vector<UINT>{12}));
}

}  // namespace
}  // namespace win::testing
