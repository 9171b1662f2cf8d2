// LoadMenu and LoadAccelerators read their blocks from the resource script;
// a broken block gives no menu and says where it is broken.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/user/user.h"
#include "tests/platform/menus/menu_test_window.h"

namespace win {
namespace {

constexpr char kScript[] = R"(# menus of a test program
MENU 505
POPUP "&File"
    MENUITEM "E&xit\tCtrl+Q", 304
    END
POPUP "&Help", HELP
    MENUITEM "&About...", 309
    END
END
ACCELERATORS 504
    "Q", 304, VIRTKEY, CONTROL
    VK_F1, 1025, VIRTKEY
END
MENU 506
    MENUITEM "Exit" 304
END
ACCELERATORS 507
    VK_NOSUCH, 1, VIRTKEY
END
)";

// The size leaves out the literal's closing NUL, so the bundle holds just the script text.
const res::Bundle kBundle{"menu_test.rc", kScript, sizeof kScript - 1, nullptr, 0};

HINSTANCE Program() {
    return reinterpret_cast<HINSTANCE>(std::uintptr_t{1});
}

class ResourceLoad : public ::testing::Test {
  protected:
    void SetUp() override { res::RegisterBundle(&kBundle); }
};

TEST_F(ResourceLoad, MenuBlockBecomesABar) {
    HMENU bar = LoadMenu(Program(), MAKEINTRESOURCE(505));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 0), 304u);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 1), 0), 309u);
    EXPECT_EQ(LoadMenu(Program(), MAKEINTRESOURCE(999)), nullptr);
    DestroyMenu(bar);
}

TEST_F(ResourceLoad, AcceleratorBlockTranslates) {
    HACCEL table = LoadAccelerators(Program(), MAKEINTRESOURCE(504));
    ASSERT_NE(table, nullptr);
    testing::MenuTestWindow window("POPUP \"&File\"\n    MENUITEM \"E&xit\", 304\nEND\n");
    // Neither message carries a modifier, and no Ctrl key is pressed in this test, so F1 matches
    // its entry while the Q entry, marked CONTROL, does not.
    MSG f1{window.hwnd(), WM_KEYDOWN, VK_F1, 0, 0, {}};
    MSG q{window.hwnd(), WM_KEYDOWN, 'Q', 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(window.hwnd(), table, &f1), 1);
    EXPECT_EQ(TranslateAccelerator(window.hwnd(), table, &q), 0) << "Q wants Ctrl";
    EXPECT_EQ(TranslateAccelerator(nullptr, table, &f1), 0) << "no window";
    // Three calls leave one command: the refused Q and the call without a window must not send
    // anything.
    EXPECT_EQ(window.commands(), (std::vector<UINT>{1025}));
    DestroyAcceleratorTable(table);
}

TEST_F(ResourceLoad, BrokenBlocksAreReportedWithTheirScriptLine) {
    ::testing::internal::CaptureStderr();
    // Block 506 lacks the comma between text and id, and 507 names an unknown key. Stderr is
    // captured before both loads because the reports are read from there.
    EXPECT_EQ(LoadMenu(Program(), MAKEINTRESOURCE(506)), nullptr);
    EXPECT_EQ(LoadAccelerators(Program(), MAKEINTRESOURCE(507)), nullptr);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("menu_test.rc:15: menu: expected MENUITEM"), std::string::npos) << said;
    EXPECT_NE(said.find("menu_test.rc:18: accelerators: unknown key"), std::string::npos) << said;
}

}  // namespace
}  // namespace win
