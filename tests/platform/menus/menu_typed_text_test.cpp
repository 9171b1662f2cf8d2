// A key the menu takes types nothing: the character the same press gives
// must not reach the dialog a command opens, nor the window under the menu.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/controls/controls.h"
#include "platform/dialogs/dialog_template.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/platform/menus/menu_test_window.h"

namespace win::testing {
namespace {

using automation::Driver;
using automation::testing::Key;

constexpr UINT kFontCommand = 500;
constexpr int kField = 10;

constexpr char kMenu[] = R"(
POPUP "&Options"
    MENUITEM "&Font...", 500
    MENUITEM "&Name...", 501
END
)";

struct Case {
    const char* name;
    const char* dialog;     // its first control takes the focus
    const char* emptyText;  // the field's text before anything is typed
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The face list starts on "Arial"; a typed "f" would move it to "Fixedsys".
const Case kCases[] = {
    {"EditField",
     "10, 10, 160, 60\nSTYLE WS_POPUP | WS_CAPTION | WS_VISIBLE\nCAPTION \"Font\"\n"
     "EDITTEXT 10, 8, 8, 100, 12\n",
     ""},
    {"FaceList",
     "10, 10, 160, 80\nSTYLE WS_POPUP | WS_CAPTION | WS_VISIBLE\nCAPTION \"Font\"\n"
     "LISTBOX 10, 8, 8, 100, 50, WS_TABSTOP | WS_VSCROLL\n",
     "Arial"},
};

HWND openDialog = nullptr;

BOOL FontProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        openDialog = dialog;
        for (const char* face : {"Arial", "Courier", "Fixedsys"})
            SendDlgItemMessage(dialog, kField, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
        SendDlgItemMessage(dialog, kField, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, static_cast<int>(wParam));
        openDialog = nullptr;
        return TRUE;
    }
    return FALSE;
}

// An edit field's text, or a list box's selected entry.
std::string FieldText(Driver& d) {
    return d
        .query([] {
            HWND field = GetDlgItem(openDialog, kField);
            char buffer[64] = "";
            if (SendMessage(field, LB_GETCOUNT, 0, 0) > 0) {
                auto at = SendMessage(field, LB_GETCURSEL, 0, 0);
                SendMessage(field, LB_GETTEXT, static_cast<WPARAM>(at),
                            reinterpret_cast<LPARAM>(buffer));
            } else {
                GetWindowText(field, buffer, sizeof buffer);
            }
            return std::string(buffer);
        })
        .value_or("<gone>");
}

class MnemonicText : public ::testing::TestWithParam<Case> {};

TEST_P(MnemonicText, DoesNotReachTheDialogTheCommandOpens) {
    MenuTestWindow window(kMenu);
    dialogs::DialogTemplate font;
    dialogs::TemplateError error;
    ASSERT_TRUE(dialogs::ParseDialogTemplate(GetParam().dialog, &font, &error)) << error.message;
    window.onMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_COMMAND && wParam == kFontCommand)
            dialogs::DialogBoxIndirectParam(nullptr, font, window.hwnd(), FontProc, 0);
    };
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Key(d, "Alt+O");
        Key(d, "F");
        ASSERT_TRUE(d.query([] { return openDialog != nullptr; }).value_or(false));
        EXPECT_EQ(FieldText(d), GetParam().emptyText) << "the mnemonic's letter was typed";
        // The field does take what is typed once the menu has gone.
        Key(d, "C");
        EXPECT_NE(FieldText(d), GetParam().emptyText);
        Key(d, "Escape");
    });
    EXPECT_EQ(window.commands(), (std::vector<UINT>{kFontCommand}));
}

INSTANTIATE_TEST_SUITE_P(Fields, MnemonicText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Letters and digits pressed while the menu is open, taking an entry or not,
// give the window below no characters.
TEST(MenuTypedText, KeysTakenByAnOpenMenuTypeNothing) {
    ASSERT_TRUE(controls::RegisterControlClasses());
    MenuTestWindow window(kMenu);
    HWND field = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, window.hwnd(),
                              nullptr, nullptr, nullptr);
    ASSERT_NE(field, nullptr);
    SetFocus(field);
    RunProgram(window.hwnd(), nullptr, [&](Driver& d) {
        Key(d, "Alt+O");
        Key(d, "Q");  // no entry has it
        Key(d, "7");
        Key(d, "N");
        EXPECT_EQ(automation::testing::Text(d, field), "");
        d.type("ok");
        EXPECT_EQ(automation::testing::Text(d, field), "ok");
    });
    std::vector<UINT> menuCommands;
    for (const Recorded& r : window.log) {
        if (r.message == WM_COMMAND && r.lParam == 0)
            menuCommands.push_back(static_cast<UINT>(r.wParam));
    }
    EXPECT_EQ(menuCommands, (std::vector<UINT>{501})) << "the edit's notifications aside";
}

}  // namespace
}  // namespace win::testing
