// Enter, Escape, Tab order, arrow keys in a group and mnemonics behave as on
// the original platform, and the default push button follows the focus.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class DialogKeyboardTest : public DialogTest {};

// Yields 0 when the query has no answer, an id that none of the expected lists contain.
int IdOf(automation::Driver& d, HWND control) {
    return d.query([&] { return GetDlgCtrlID(control); }).value_or(0);
}

// Reads the button's current type, which changes as the default moves. The fallback is 0xFF
// because 0 would read as BS_PUSHBUTTON and hide a failed query.
DWORD ButtonType(automation::Driver& d, HWND dialog, int id) {
    return d
        .query([&] {
            return static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE)) &
                   BS_TYPEMASK;
        })
        .value_or(0xFF);
}

TEST_F(DialogKeyboardTest, TabVisitsTheTabStopsInTemplateOrderAndShiftTabGoesBack) {
    std::vector<int> forward;
    std::vector<int> backward;
    RunDialog(900, [&](automation::Driver& d) {
        ASSERT_NE(WaitForDialog(d, 900), nullptr);
        // The initial focus is recorded before any key, so eight Tabs give nine entries, and the
        // ninth is the first control again.
        forward.push_back(IdOf(d, Focus(d)));
        for (int i = 0; i < 8; ++i) {
            Key(d, "Tab");
            forward.push_back(IdOf(d, Focus(d)));
        }
        // These steps start from 1042, where the wrap ended, so going back crosses the wrap to
        // 1026 and then reaches 2.
        for (int i = 0; i < 2; ++i) {
            Key(d, "Shift+Tab");
            backward.push_back(IdOf(d, Focus(d)));
        }
        Key(d, "Escape");
    });
    // The list box has no WS_TABSTOP; after the last stop Tab wraps around.
    EXPECT_EQ(forward, (std::vector<int>{1042, 1044, 1045, 1015, 1060, 1, 2, 1026, 1042}));
    EXPECT_EQ(backward, (std::vector<int>{1026, 2}));
}

TEST_F(DialogKeyboardTest, EnterInAnEditPressesTheDefaultButton) {
    // Filled by the script while the dialog exists; afterwards only its numeric value is used, to
    // match the logged low word.
    HWND connect = nullptr;
    const int result = RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        connect = Item(d, dialog, 1);
        // The text goes to the focused first edit, so the Enter that follows is pressed in an edit
        // and not on a button.
        d.type("host");
        Key(d, "Enter");
    });
    EXPECT_EQ(result, 1);
    const Notification pressed{1, LowWord(connect), BN_CLICKED};
    // Searches the log instead of comparing all of it, because typing in the edit can add
    // notifications of its own.
    EXPECT_NE(std::find(notifications.begin(), notifications.end(), pressed), notifications.end());
}

TEST_F(DialogKeyboardTest, EscapeSendsCancel) {
    // No hook is set, so the cancel command ends the dialog through the recording procedure's
    // default rule.
    EXPECT_EQ(RunDialog(900,
                        [](automation::Driver& d) {
                            ASSERT_NE(WaitForDialog(d, 900), nullptr);
                            Key(d, "Escape");
                        }),
              IDCANCEL);
}

TEST_F(DialogKeyboardTest, TheDefaultButtonFollowsTheFocusAmongPushButtons) {
    DWORD connectOnCancel = 0;
    DWORD cancelOnCancel = 0;
    DWORD connectBack = 0;
    const int result = RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ButtonType(d, dialog, 1), BS_DEFPUSHBUTTON);
        // From 1042 the six steps are 1044, 1045, 1015, 1060, 1 and 2.
        for (int i = 0; i < 6; ++i)
            Key(d, "Tab");  // to Cancel
        ASSERT_EQ(IdOf(d, Focus(d)), 2);
        connectOnCancel = ButtonType(d, dialog, 1);
        cancelOnCancel = ButtonType(d, dialog, 2);
        // The two steps are 1026 and the wrap to 1042. An edit is no push button, so the default
        // returns to button 1.
        Key(d, "Tab");
        Key(d, "Tab");  // back in the first edit
        connectBack = ButtonType(d, dialog, 1);
        // Back on Cancel, so that Enter has to choose between the focused button 2 and the
        // template's default 1.
        for (int i = 0; i < 6; ++i)
            Key(d, "Tab");
        Key(d, "Enter");
    });
    EXPECT_EQ(connectOnCancel, BS_PUSHBUTTON);
    EXPECT_EQ(cancelOnCancel, BS_DEFPUSHBUTTON);
    EXPECT_EQ(connectBack, BS_DEFPUSHBUTTON);
    EXPECT_EQ(result, IDCANCEL) << "Enter presses the focused push button";
}

TEST_F(DialogKeyboardTest, MnemonicsWithAltAndAloneOutsideEdits) {
    // Lets 1026 end the dialog, so the result itself shows whether the final "h" pressed it.
    behaviour.endIds = {1026};
    UINT startupAfterAlt = 0;
    HWND focusAfterLabel = nullptr;
    HWND portEdit = nullptr;
    std::string addressText;
    UINT linksAfterTypingInEdit = 0;
    UINT linksAfterLetterOnButton = 0;
    const int result = RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        Key(d, "Alt+S");
        // The fallback 9 is none of the button check states, so a failed query cannot look like a
        // checked or unchecked box.
        startupAfterAlt = d.query([&] { return IsDlgButtonChecked(dialog, 1045); }).value_or(9);
        Key(d, "Alt+P");  // the label's mnemonic moves to the control after it
        focusAfterLabel = Focus(d);
        portEdit = Item(d, dialog, 1044);
        // Focus must return to the address edit from the port edit, or the letter typed next would
        // land in the wrong field.
        Key(d, "Alt+R");
        d.type("l");  // into the address edit, not the "&Links" box
        addressText = Text(d, Item(d, dialog, 1042));
        linksAfterTypingInEdit =
            d.query([&] { return IsDlgButtonChecked(dialog, 1015); }).value_or(9);
        // From 1042 five steps reach button 1, past the check boxes and the drop-down list.
        for (int i = 0; i < 5; ++i)
            Key(d, "Tab");  // to a push button
        // A push button takes no text, so the same letter now acts as a mnemonic and checks box
        // 1015.
        d.type("l");
        linksAfterLetterOnButton =
            d.query([&] { return IsDlgButtonChecked(dialog, 1015); }).value_or(9);
        Key(d, "h");  // the letter alone presses "&Help"
    });
    EXPECT_EQ(startupAfterAlt, BST_CHECKED);
    EXPECT_EQ(focusAfterLabel, portEdit);
    EXPECT_EQ(addressText, "l");
    EXPECT_EQ(linksAfterTypingInEdit, BST_UNCHECKED);
    EXPECT_EQ(linksAfterLetterOnButton, BST_CHECKED);
    EXPECT_EQ(result, 1026);
}

TEST_F(DialogKeyboardTest, ArrowsMoveAndCheckWithinARadioGroupOnly) {
    std::vector<int> focusPath;
    std::vector<UINT> checks;
    RunDialog(901, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 901);
        ASSERT_NE(dialog, nullptr);
        // Starting at 11, the keys lead to 12, 13, round to 11, and back up to 13. The wrap stays
        // within the group; only the later Tab leaves it, for the edit 20.
        for (const char* key : {"Down", "Down", "Down", "Up"}) {
            Key(d, key);
            focusPath.push_back(IdOf(d, Focus(d)));
        }
        // Only the last button reached, 13, may still be checked, since each move has to clear the
        // one before it.
        for (int id : {11, 12, 13}) {
            checks.push_back(d.query([&] { return IsDlgButtonChecked(dialog, id); }).value_or(9));
        }
        Key(d, "Tab");
        focusPath.push_back(IdOf(d, Focus(d)));
        Key(d, "Escape");
    });
    EXPECT_EQ(focusPath, (std::vector<int>{12, 13, 11, 13, 20}));
    EXPECT_EQ(checks, (std::vector<UINT>{BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}));
    // Filtered by id and code, because the log also holds other commands, such as the cancel from
    // Escape.
    int clicked = 0;
    for (const auto& n : notifications) {
        if (n.code == BN_CLICKED && n.id >= 11 && n.id <= 13)
            ++clicked;
    }
    EXPECT_EQ(clicked, 4) << "each arrow move clicks the radio button it reaches";
}

}  // namespace
}  // namespace win::dialogs::testing
