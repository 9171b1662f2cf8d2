// The system menu: opened by a click on the caption's box, on an icon or by
// Alt+Space, grayed by the window's state and styles, and its choices sent
// as WM_SYSCOMMAND, which the window core carries out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/screenshot.h"
#include "platform/base/host.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/dialogs.h"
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

// The state or style a Frame starts in. The first three share one style and differ only in how
// they are shown; Dialog has a caption and system menu but no sizing border or minimise and
// maximise boxes.
enum class Shape { Normal, Maximised, Minimised, Dialog };

constexpr char kClass[] = "SystemMenuTestWindow";

// A top-level window that records the menu and system command messages it gets.
class Frame {
  public:
    explicit Frame(Shape shape) {
        EXPECT_TRUE(Registered());
        DWORD style =
            shape == Shape::Dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_OVERLAPPEDWINDOW;
        // The Frame passes its own address as the creation parameter, which Proc stores with the
        // window. The object must therefore stay where it is for as long as the window lives.
        hwnd_ = CreateWindow(kClass, "System", style, 100, 100, 400, 300, nullptr, nullptr, nullptr,
                             this);
        EXPECT_NE(hwnd_, nullptr);
        ShowWindow(hwnd_, shape == Shape::Maximised   ? SW_SHOWMAXIMIZED
                          : shape == Shape::Minimised ? SW_SHOWMINIMIZED
                                                      : SW_SHOWNORMAL);
        UpdateWindow(hwnd_);
    }
    ~Frame() {
        // Several tests close the window through its own menu, so the handle may already be dead
        // here.
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
        // Empties the queue, so messages left by this window are not still waiting when the next
        // case creates its Frame.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    HWND hwnd() const { return hwnd_; }
    // Read from the script thread only inside Driver::run or query.
    std::vector<Recorded> log;

    // The commands chosen, without the SC_KEYMENU that Alt+Space asks for the menu with.
    std::vector<UINT> sysCommands() const {
        std::vector<UINT> commands;
        for (const Recorded& r : log) {
            // The low four bits of a WM_SYSCOMMAND wParam are reserved for the system and have to
            // be masked off before comparing: 0xF012 becomes 0xF010, which is SC_MOVE.
            UINT command = static_cast<UINT>(r.wParam) & 0xFFF0;
            if (r.message == WM_SYSCOMMAND && command != SC_KEYMENU)
                commands.push_back(command);
        }
        return commands;
    }

    static bool Registered() {
        // The static local runs the lambda on the first call only. Every later Frame gets the
        // stored result, since registering the same class name again would fail.
        static bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = &Frame::Proc;
            wc.lpszClassName = kClass;
            // A class background may be a system colour index plus one, cast to a brush handle;
            // the added one keeps index 0 distinct from no brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(5 + 1));
            return RegisterClass(&wc) != 0;
        }();
        return registered;
    }

  private:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // WM_NCCREATE brings the creation parameter, so the link to the Frame is made here.
        // Messages that arrive earlier, or for a window created with a null parameter, find no
        // Frame and are passed on unrecorded.
        if (message == WM_NCCREATE)
            SetWindowData(hwnd, reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
        auto* self = static_cast<Frame*>(GetWindowData(hwnd));
        if (self &&
            (message == WM_INITMENU || message == WM_INITMENUPOPUP || message == WM_SYSCOMMAND)) {
            // Recording comes before DefWindowProc, which carries the command out. An SC_CLOSE is
            // thus in the log even though handling it destroys the window.
            self->log.push_back({message, wParam, lParam});
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
};

POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Where the frame answers HTSYSMENU: found by asking, not by knowing the layout.
RECT SystemBox(Driver& d, HWND hwnd) {
    // Runs as a query, because window calls belong on the program's side and not on the script
    // thread.
    return d
        .query([=] {
            RECT window{};
            GetWindowRect(hwnd, &window);
            // The box starts inside out, with left and top at the window's far edges, so the first
            // hit replaces all four sides and later hits only widen it. If no point answers
            // HTSYSMENU, it stays inside out.
            RECT box{window.right, window.bottom, window.left, window.top};
            for (int y = window.top; y < window.top + 40; ++y) {
                for (int x = window.left; x < window.left + 40; ++x) {
                    if (SendMessage(hwnd, WM_NCHITTEST, 0, MAKEPOINTLPARAM(x, y)) != HTSYSMENU)
                        continue;
                    // The added one makes right and bottom exclusive, as in other RECTs: hits from
                    // x = 104 to 121 give left 104, right 122 and a width of 18.
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
            }
            return box;
        })
        .value_or(RECT{});
}

// What a click opens the menu on: the caption's box, or a minimised window's icon.
RECT ClickTarget(Driver& d, HWND hwnd) {
    bool iconic = d.query([=] { return IsIconic(hwnd) != FALSE; }).value_or(false);
    return iconic ? automation::testing::ScreenRect(d, hwnd) : SystemBox(d, hwnd);
}

// The result tells only whether the click was delivered. Whether a menu is open afterwards is for
// the caller to check with Active, as the same click on an open menu's box closes it.
bool ClickMenuOpen(Driver& d, HWND hwnd) {
    POINT p = Centre(ClickTarget(d, hwnd));
    return d.click(p.x, p.y);
}

// FALSE asks for the window's current menu; TRUE would throw away its changes. The handle can be
// compared with OpenMenu to tell the system menu from a popup of the bar.
HMENU SystemMenu(Driver& d, HWND hwnd) {
    return d.query([=] { return GetSystemMenu(hwnd, FALSE); }).value_or(nullptr);
}

HMENU OpenMenu(Driver& d) {
    return d.query([] { return menus::OpenPopupMenu(); }).value_or(nullptr);
}

bool Active(Driver& d) {
    return d.query([] { return menus::IsMenuActive(); }).value_or(false);
}

// One character per entry: 'g' grayed, 'e' enabled, '-' a separator.
std::string States(Driver& d, HMENU menu) {
    return d
        .query([=] {
            std::string states;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
                // The separator flag is tested first, so a separator shows as '-' whatever other
                // flags it has.
                states += (state & MF_SEPARATOR) ? '-' : (state & MF_GRAYED) ? 'g' : 'e';
            }
            return states;
        })
        .value_or("<gone>");
}

std::vector<std::string> Labels(Driver& d, HMENU menu) {
    return d
        .query([=] {
            std::vector<std::string> labels;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                // The buffer is cleared for each entry, so a separator, which has no text, yields
                // the empty string that the expected lists hold in its place.
                char text[64] = {};
                GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                labels.emplace_back(text);
            }
            return labels;
        })
        .value_or(std::vector<std::string>{});
}

// The rectangle is in screen coordinates, ready for a click at its centre. For an entry of a
// popup, ask while that popup is open. A failed lookup is reported here and leaves the rectangle
// empty.
RECT EntryRect(Driver& d, HWND hwnd, HMENU menu, int position) {
    return d
        .query([=] {
            RECT r{};
            EXPECT_TRUE(GetMenuItemRect(hwnd, menu, static_cast<UINT>(position), &r));
            return r;
        })
        .value_or(RECT{});
}

RECT PopupRect(Driver& d) {
    return automation::testing::ScreenRect(
        d, d.query([] { return menus::OpenPopupWindow(); }).value_or(nullptr));
}

enum class Outcome { Normal, Minimised, Maximised, Closed };

Outcome StateOf(Driver& d, HWND hwnd) {
    return d
        .query([=] {
            // A destroyed window has no state to ask for, so this test comes first. A query that
            // brings no answer also counts as Closed.
            if (!IsWindow(hwnd))
                return Outcome::Closed;
            if (IsIconic(hwnd))
                return Outcome::Minimised;
            return IsZoomed(hwnd) ? Outcome::Maximised : Outcome::Normal;
        })
        .value_or(Outcome::Closed);
}

// Positions count from 0 and include the separator: Restore is 0, Minimize 3, Maximize 4 and Close
// 6. The cases below choose entries by these numbers, and the keyboard tests use the letters after
// the ampersands.
const std::vector<std::string> kFullMenu = {"&Restore",  "&Move", "&Size",         "Mi&nimize",
                                            "Ma&ximize", "",      "&Close\tAlt+F4"};
const std::vector<std::string> kDialogMenu = {"&Move", "", "&Close\tAlt+F4"};

struct OpenCase {
    const char* name;
    Shape shape;
    const std::vector<std::string>* labels;
    // One character per entry of labels, in the notation of States.
    const char* states;
};

// Reading "eggeg-e" against the full menu: a maximised window can be restored, minimised and
// closed, but Move, Size and Maximize are gray. A normal window grays only Restore, and an icon
// grays Size and Minimize.
const OpenCase kOpenCases[] = {
    {"normal", Shape::Normal, &kFullMenu, "geeee-e"},
    {"maximised", Shape::Maximised, &kFullMenu, "eggeg-e"},
    {"minimised", Shape::Minimised, &kFullMenu, "eegge-e"},
    {"dialog", Shape::Dialog, &kDialogMenu, "e-e"},
};

TEST(SystemMenuMouse, AClickOpensTheMenuGrayedByStateAndEscapeSendsNothing) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        Frame frame(c.shape);
        HWND hwnd = frame.hwnd();
        RunProgram(hwnd, nullptr, [&](Driver& d) {
            HMENU menu = SystemMenu(d, hwnd);
            ASSERT_NE(menu, nullptr);
            // Measured before the click, as the popup's place is compared with it further down.
            RECT target = ClickTarget(d, hwnd);
            ASSERT_TRUE(ClickMenuOpen(d, hwnd));
            ASSERT_TRUE(Active(d));
            EXPECT_EQ(OpenMenu(d), menu);
            EXPECT_EQ(Labels(d, menu), *c.labels);
            EXPECT_EQ(States(d, menu), c.states);

            RECT popup = PopupRect(d);
            EXPECT_EQ(popup.left, target.left);
            // An icon's menu grows upwards from the icon's top edge, while the caption's menu
            // hangs from the bottom of the box. Both line up with the target's left edge.
            if (c.shape == Shape::Minimised) {
                EXPECT_EQ(popup.bottom, target.top) << "above the icon";
            } else {
                EXPECT_EQ(popup.top, target.bottom) << "below the box";
            }

            ASSERT_TRUE(Key(d, "Escape"));
            EXPECT_FALSE(Active(d));
            d.run([&] {
                EXPECT_TRUE(frame.sysCommands().empty());
                // The whole log is counted, not just sysCommands, so this also rules out an
                // SC_KEYMENU: opening by mouse and leaving with Escape produce the two menu
                // messages and nothing else.
                ASSERT_EQ(frame.log.size(), 2u);
                EXPECT_EQ(frame.log[0].message, static_cast<UINT>(WM_INITMENU));
                EXPECT_EQ(frame.log[0].wParam, HandleToWParam(menu));
                EXPECT_EQ(frame.log[1].message, static_cast<UINT>(WM_INITMENUPOPUP));
                EXPECT_EQ(frame.log[1].wParam, HandleToWParam(menu));
                EXPECT_EQ(frame.log[1].lParam, MAKELONG(0, 1)) << "high word 1: the system menu";
            });
        });
    }
}

// Destroys the dialog on IDCANCEL and leaves everything else to the default handling.
// DestroyWindow is the right call because the dialog is modeless; EndDialog is for modal ones.
BOOL CancelClosesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDCANCEL) {
        DestroyWindow(dialog);
        return TRUE;
    }
    return FALSE;
}

TEST(SystemMenuMouse, ADialogsMenuHasMoveAndCloseAndCloseCancelsIt) {
    dialogs::DialogTemplate dialog;
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    dialog.caption = "Dialog";
    dialog.x = 20;
    dialog.y = 20;
    dialog.cx = 160;
    dialog.cy = 80;
    HWND hwnd = dialogs::CreateDialogIndirectParam(nullptr, dialog, nullptr, CancelClosesProc, 0);
    ASSERT_NE(hwnd, nullptr);
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        HMENU menu = OpenMenu(d);
        ASSERT_EQ(menu, SystemMenu(d, hwnd));
        EXPECT_EQ(Labels(d, menu), kDialogMenu);
        EXPECT_EQ(States(d, menu), "e-e");
        POINT close = Centre(EntryRect(d, hwnd, menu, 2));
        ASSERT_TRUE(d.click(close.x, close.y));
        // The dialog procedure destroys the window only on IDCANCEL, so its disappearance shows
        // that the system menu's Close reached it as a Cancel command.
        EXPECT_EQ(StateOf(d, hwnd), Outcome::Closed) << "Close is Cancel";
    });
    // A failed ASSERT inside the script leaves only the lambda, so the dialog may still exist at
    // this point.
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
}

// A choice and its expected effect. The position counts separators; it is -1 in the double-click
// cases, where no entry is picked.
struct ChooseCase {
    const char* name;
    Shape shape;
    int position;
    UINT command;
    Outcome outcome;
};

TEST(SystemMenuMouse, ChoosingAnEntrySendsItsCommandAndTheWindowFollows) {
    const ChooseCase cases[] = {
        {"minimize", Shape::Normal, 3, SC_MINIMIZE, Outcome::Minimised},
        {"maximize", Shape::Normal, 4, SC_MAXIMIZE, Outcome::Maximised},
        {"restore maximised", Shape::Maximised, 0, SC_RESTORE, Outcome::Normal},
        {"restore icon", Shape::Minimised, 0, SC_RESTORE, Outcome::Normal},
        {"maximize icon", Shape::Minimised, 4, SC_MAXIMIZE, Outcome::Maximised},
        {"close", Shape::Normal, 6, SC_CLOSE, Outcome::Closed},
        {"close dialog", Shape::Dialog, 2, SC_CLOSE, Outcome::Closed},
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window, because the previous one may have been closed, and its log
        // has to start empty.
        Frame frame(c.shape);
        HWND hwnd = frame.hwnd();
        RunProgram(hwnd, nullptr, [&](Driver& d) {
            ASSERT_TRUE(ClickMenuOpen(d, hwnd));
            // The entry is located after the menu has opened, since only then does its popup have
            // a place on the screen.
            POINT entry = Centre(EntryRect(d, hwnd, SystemMenu(d, hwnd), c.position));
            ASSERT_TRUE(d.click(entry.x, entry.y));
            EXPECT_FALSE(Active(d));
            EXPECT_EQ(StateOf(d, hwnd), c.outcome);
            // Comparing the whole list means that the command must arrive exactly once and alone.
            d.run([&] { EXPECT_EQ(frame.sysCommands(), std::vector<UINT>{c.command}); });
        });
    }
}

TEST(SystemMenuMouse, AGrayedEntryTakesNoCommandAndLeavesTheMenuOpen) {
    Frame frame(Shape::Normal);
    HWND hwnd = frame.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        // Entry 0 is Restore, which is gray while the window is in its normal state.
        POINT restore = Centre(EntryRect(d, hwnd, SystemMenu(d, hwnd), 0));
        ASSERT_TRUE(d.click(restore.x, restore.y));
        EXPECT_TRUE(Active(d));
        // The refused click did not end the tracking, so the menu has to be dismissed before the
        // state and the log are checked.
        ASSERT_TRUE(Key(d, "Escape"));
        EXPECT_EQ(StateOf(d, hwnd), Outcome::Normal);
        d.run([&] { EXPECT_TRUE(frame.sysCommands().empty()); });
    });
}

TEST(SystemMenuMouse, ASecondClickOnTheBoxClosesTheMenu) {
    Frame frame(Shape::Normal);
    HWND hwnd = frame.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        ASSERT_TRUE(Active(d));
        // The same helper now clicks an open menu's box, which must end the tracking without
        // opening the menu again.
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        EXPECT_FALSE(Active(d));
        EXPECT_EQ(StateOf(d, hwnd), Outcome::Normal);
        d.run([&] { EXPECT_TRUE(frame.sysCommands().empty()); });
    });
}

TEST(SystemMenuMouse, TheBoxShowsInvertedWhileItsMenuIsOpen) {
    Frame frame(Shape::Normal);
    HWND hwnd = frame.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        // The box is measured while the menu is closed, and the same rectangle is read all three
        // times. The popup starts at the box's bottom edge, so it does not cover these pixels.
        RECT box = SystemBox(d, hwnd);
        auto pixels = [&] { return d.query([&] { return ScreenPixels(box); }).value(); };
        std::vector<std::uint32_t> closed = pixels();
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        std::vector<std::uint32_t> open = pixels();
        ASSERT_EQ(open.size(), closed.size());
        for (std::size_t i = 0; i < open.size(); ++i)
            ASSERT_EQ(open[i], ~closed[i] & 0xFFFFFFu) << "pixel " << i;
        ASSERT_TRUE(Key(d, "Escape"));
        EXPECT_EQ(pixels(), closed);
    });
}

// The first click of the pair opens the menu, so the second has to end that menu and send the
// default command: close for the box, restore for the icon. No other command may come with it.
TEST(SystemMenuMouse, ADoubleClickClosesTheWindowOrRestoresTheIcon) {
    const ChooseCase cases[] = {
        {"box", Shape::Normal, -1, SC_CLOSE, Outcome::Closed},
        {"icon", Shape::Minimised, -1, SC_RESTORE, Outcome::Normal},
    };
    for (const ChooseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame(c.shape);
        HWND hwnd = frame.hwnd();
        RunProgram(hwnd, nullptr, [&](Driver& d) {
            POINT p = Centre(ClickTarget(d, hwnd));
            ASSERT_TRUE(d.doubleClick(p.x, p.y));
            EXPECT_FALSE(Active(d));
            EXPECT_EQ(StateOf(d, hwnd), c.outcome);
            d.run([&] { EXPECT_EQ(frame.sysCommands(), std::vector<UINT>{c.command}); });
        });
    }
}

// Keys to press once Alt+Space has opened the menu, and what must be left when the last one has
// been handled, including a closed menu.
struct KeyCase {
    const char* name;
    Shape shape;
    std::vector<const char*> keys;  // after Alt+Space
    Outcome outcome;
    std::vector<UINT> commands;
};

TEST(SystemMenuKeyboard, AltSpaceOpensTheMenuOnItsFirstEntry) {
    // The menu opens on entry 0 even if that is gray. Up from there wraps to Close at 6, and in
    // the dialog's menu Down goes from Move at 0 past the separator to Close at 2. In the last
    // case Enter on the gray Restore does nothing, so Escape is needed to leave.
    const KeyCase cases[] = {
        {"enter takes the first entry", Shape::Maximised, {"Enter"}, Outcome::Normal, {SC_RESTORE}},
        {"mnemonic", Shape::Normal, {"x"}, Outcome::Maximised, {SC_MAXIMIZE}},
        {"up wraps to close", Shape::Normal, {"Up", "Enter"}, Outcome::Closed, {SC_CLOSE}},
        {"down past the separator", Shape::Dialog, {"Down", "Enter"}, Outcome::Closed, {SC_CLOSE}},
        {"escape", Shape::Normal, {"Escape"}, Outcome::Normal, {}},
        {"grayed first entry", Shape::Normal, {"Enter", "Escape"}, Outcome::Normal, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frame frame(c.shape);
        HWND hwnd = frame.hwnd();
        RunProgram(hwnd, nullptr, [&](Driver& d) {
            ASSERT_TRUE(Key(d, "Alt+Space"));
            ASSERT_TRUE(Active(d));
            EXPECT_EQ(OpenMenu(d), SystemMenu(d, hwnd));
            for (const char* key : c.keys)
                ASSERT_TRUE(Key(d, key));
            EXPECT_FALSE(Active(d));
            EXPECT_EQ(StateOf(d, hwnd), c.outcome);
            d.run([&] { EXPECT_EQ(frame.sysCommands(), c.commands); });
        });
    }
}

TEST(SystemMenuKeyboard, AltOnAnIconOpensItsMenu) {
    Frame frame(Shape::Minimised);
    HWND hwnd = frame.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        // Alt is pressed and released with no key between, which is what asks for the menu. Both
        // events are injected in one run, so nothing can come between them.
        ASSERT_TRUE(d.run([] {
            host::InjectKey(VK_MENU, true);
            host::InjectKey(VK_MENU, false);
        }));
        ASSERT_TRUE(Active(d));
        EXPECT_EQ(OpenMenu(d), SystemMenu(d, hwnd));
        ASSERT_TRUE(Key(d, "r"));
        EXPECT_EQ(StateOf(d, hwnd), Outcome::Normal);
    });
}

TEST(SystemMenuKeyboard, MoveTakesHoldOfTheWindowWithThePointer) {
    Frame frame(Shape::Normal);
    HWND hwnd = frame.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        RECT before = automation::testing::ScreenRect(d, hwnd);
        ASSERT_TRUE(Key(d, "Alt+Space"));
        ASSERT_TRUE(Key(d, "m"));
        // After Move the pointer holds the window at the middle of the top four pixels. For a
        // window at 100,100 that is 400 wide this is 300,102, so the click at 340,127 drops it 40
        // to the right and 25 down. A different holding point would change the measured shift.
        POINT held = Centre({before.left, before.top, before.right, before.top + 4});
        ASSERT_TRUE(d.click(held.x + 40, held.y + 25));
        RECT after = automation::testing::ScreenRect(d, hwnd);
        EXPECT_EQ(after.left - before.left, 40);
        EXPECT_EQ(after.top - before.top, 25);
        d.run([&] { EXPECT_EQ(frame.sysCommands(), std::vector<UINT>{SC_MOVE}); });
    });
}

// The system menu and the bar's popups form a ring: system, File, Edit, Bookmarks, Recent, Help
// and back to system. The last Right and Enter choose File's first entry, 305, to show that a menu
// reached from the system menu sends its own kind of command.
TEST(SystemMenuKeyboard, LeftAndRightMoveBetweenTheSystemMenuAndTheBar) {
    MenuTestWindow window(kProgramMenu);
    HWND hwnd = window.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        HMENU system = SystemMenu(d, hwnd);
        ASSERT_TRUE(Key(d, "Alt+Space"));
        ASSERT_EQ(OpenMenu(d), system);
        ASSERT_TRUE(Key(d, "Right"));
        EXPECT_EQ(OpenMenu(d), window.popup(0)) << "File follows the system menu";
        ASSERT_TRUE(Key(d, "Left"));
        EXPECT_EQ(OpenMenu(d), system);
        ASSERT_TRUE(Key(d, "Left"));
        EXPECT_EQ(OpenMenu(d), window.popup(4)) << "Help comes before the system menu";
        ASSERT_TRUE(Key(d, "Right"));
        EXPECT_EQ(OpenMenu(d), system);
        ASSERT_TRUE(Key(d, "Right"));
        ASSERT_TRUE(Key(d, "Enter"));
        EXPECT_FALSE(Active(d));
    });
    EXPECT_EQ(window.commands(), std::vector<UINT>{305}) << "a bar entry is a WM_COMMAND";
}

TEST(SystemMenuKeyboard, AnEntryChosenAfterComingFromTheBarIsASystemCommand) {
    MenuTestWindow window(kProgramMenu);
    HWND hwnd = window.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(Key(d, "Alt+F"));
        ASSERT_TRUE(Key(d, "Left"));
        EXPECT_EQ(OpenMenu(d), SystemMenu(d, hwnd));
        // File has an entry with the letter N as well, New Gopher with id 305. If the key still
        // went to the bar's popup, the window would stay normal and 305 would be recorded.
        ASSERT_TRUE(Key(d, "n"));
        EXPECT_FALSE(Active(d));
        EXPECT_EQ(StateOf(d, hwnd), Outcome::Minimised);
    });
    EXPECT_TRUE(window.commands().empty());
}

TEST(SystemMenuMouse, MovingOntoTheBarOpensItsPopup) {
    MenuTestWindow window(kProgramMenu);
    HWND hwnd = window.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        // Help: the system menu hangs over the bar's first entries.
        POINT help = Centre(EntryRect(d, hwnd, window.bar(), 4));
        ASSERT_TRUE(d.move(help.x, help.y));
        EXPECT_EQ(OpenMenu(d), window.popup(4));
        // The first Escape closes Help's popup and the second leaves the bar. A menu opened from
        // the box needs only one.
        ASSERT_TRUE(Key(d, "Escape"));
        ASSERT_TRUE(Key(d, "Escape"));
        EXPECT_FALSE(Active(d));
    });
    EXPECT_TRUE(window.commands().empty());
}

TEST(SystemMenuMouse, APressOnTheBoxWhileTheBarIsTrackedOpensTheSystemMenu) {
    MenuTestWindow window(kProgramMenu);
    HWND hwnd = window.hwnd();
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(Key(d, "Alt+F"));
        ASSERT_EQ(OpenMenu(d), window.popup(0));
        // With a bar popup open, a press on the box switches to the system menu; it closes the
        // tracking only when the system menu is already the open one.
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        EXPECT_EQ(OpenMenu(d), SystemMenu(d, hwnd));
        ASSERT_TRUE(Key(d, "Escape"));
        EXPECT_FALSE(Active(d));
    });
    EXPECT_TRUE(window.commands().empty());
}

TEST(SystemMenuCalls, TheProgramsOwnEntriesArriveAsSystemCommandsUntilReverted) {
    // A program's own id must lie below 0xF000, where the SC_ commands begin, and have its low
    // four bits clear. Otherwise the mask in sysCommands would change it.
    constexpr UINT kAbout = 0x0100;
    Frame frame(Shape::Normal);
    HWND hwnd = frame.hwnd();
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), menu) << "one menu per window";
    ASSERT_TRUE(AppendMenu(menu, MF_STRING, kAbout, "&About"));
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(Key(d, "Alt+Space"));
        ASSERT_TRUE(Key(d, "a"));
        d.run([&] { EXPECT_EQ(frame.sysCommands(), std::vector<UINT>{kAbout}); });
    });
    // Reverting destroys the changed menu and gives back null, so the old handle must not be used
    // again. The next request with FALSE builds a new menu with the seven standard entries and
    // without About.
    EXPECT_EQ(GetSystemMenu(hwnd, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(menu));
    HMENU fresh = GetSystemMenu(hwnd, FALSE);
    EXPECT_EQ(GetMenuItemCount(fresh), static_cast<int>(kFullMenu.size()));
}

TEST(SystemMenuCalls, AWindowWithoutASystemMenuHasNone) {
    // No Frame is constructed in this test, so the class has to be registered explicitly.
    ASSERT_TRUE(Frame::Registered());
    // The style has a caption but no WS_SYSMENU. The null creation parameter leaves Proc without a
    // Frame to record into.
    HWND plain = CreateWindow(kClass, "Plain", WS_POPUP | WS_CAPTION, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    DestroyWindow(plain);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
}

TEST(SystemMenuScreenshot, TheOpenMenuShowsItsGrayedEntries) {
    Frame frame(Shape::Normal);
    HWND hwnd = frame.hwnd();
    const std::string shot =
        (std::filesystem::temp_directory_path() / "tunnelix-system-menu.png").string();
    // Set only if the script reaches the screenshot. An ASSERT that fails earlier leaves just the
    // lambda, and the check after RunProgram then stops the test before it looks at the file.
    bool written = false;
    RunProgram(hwnd, nullptr, [&](Driver& d) {
        ASSERT_TRUE(ClickMenuOpen(d, hwnd));
        HMENU menu = SystemMenu(d, hwnd);
        RECT restore = EntryRect(d, hwnd, menu, 0);
        RECT move = EntryRect(d, hwnd, menu, 1);
        // The colours are counted and the picture is written in one run, while the menu is still
        // open on the screen.
        d.run([&] {
            EXPECT_GT(CountColour(restore, GetSysColor(COLOR_GRAYTEXT)), 0) << "Restore grayed";
            EXPECT_EQ(CountColour(move, GetSysColor(COLOR_GRAYTEXT)), 0) << "Move enabled";
            written = automation::WriteScreenshot(shot);
        });
        ASSERT_TRUE(Key(d, "Escape"));
    });
    ASSERT_TRUE(written);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    // TUNNELIX_SCREENSHOT_DIR keeps a copy for the documentation.
    if (const char* keep = std::getenv("TUNNELIX_SCREENSHOT_DIR"))
        std::filesystem::copy_file(shot, std::string(keep) + "/system-menu.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace win::testing
