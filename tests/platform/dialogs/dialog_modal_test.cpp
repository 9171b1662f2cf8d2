// Modal loops disable their owner, nest, and return EndDialog's value;
// modeless dialogs live until DestroyWindow.
#include <gtest/gtest.h>

#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

class DialogModalTest : public DialogTest {};

TEST_F(DialogModalTest, DisablesTheOwnerAndReturnsEndDialogsValue) {
    // Without this entry a click on 1026 would only be logged and the dialog would stay open.
    behaviour.endIds = {1026};
    bool ownerDisabledDuring = false;
    const int result = RunDialog(900, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 900);
        ASSERT_NE(dialog, nullptr);
        // An unanswered query counts as enabled, so it fails the expectation instead of passing
        // it.
        ownerDisabledDuring = !d.query([this] { return IsWindowEnabled(owner_); }).value_or(true);
        ClickItem(d, dialog, 1026);
    });
    EXPECT_EQ(result, 1026);
    EXPECT_TRUE(ownerDisabledDuring);
    // Both hold only after the modal call has returned: the owner is enabled again and has become
    // the active window.
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_);
}

TEST_F(DialogModalTest, AClickOnTheDisabledOwnerDoesNothingToIt) {
    const int result = RunDialog(902, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 902);
        ASSERT_NE(dialog, nullptr);
        const RECT owner = ScreenRect(d, owner_);
        // The point lies 20 pixels inside the owner's bottom right corner.
        d.click(owner.right - 20, owner.bottom - 20);
        EXPECT_EQ(d.query([] { return GetActiveWindow(); }), dialog);
        EXPECT_TRUE(Notifications(d).empty());
        Key(d, "Escape");
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogModalTest, NestedDialogsEachReturnTheirOwnValue) {
    int innerResult = 0;
    HWND outerSeen = nullptr;
    // Both dialogs use the same procedure, so this hook also sees the inner dialog's commands. It
    // returns false for those, which lets the inner cancel end its dialog by the default rule, and
    // outerSeen keeps a second one from opening.
    behaviour.onCommand = [&](HWND dialog, int id, WORD) {
        if (id != 30 || outerSeen)
            return false;
        outerSeen = dialog;
        // Blocks inside the outer dialog's command handling until the inner one closes. The outer
        // then ends with 40 + IDCANCEL, which is 42, a value that neither dialog gives by itself.
        innerResult = DialogBox(kInstance, MAKEINTRESOURCE(901), dialog, RecordingDialogProc);
        EndDialog(dialog, 40 + innerResult);
        return true;
    };
    const int result = RunDialog(902, [&](automation::Driver& d) {
        HWND outer = WaitForDialog(d, 902);
        ASSERT_NE(outer, nullptr);
        ClickItem(d, outer, 30);
        HWND inner = WaitForDialog(d, 901);
        ASSERT_NE(inner, nullptr);
        // The inner loop disables the outer dialog as its owner, while owner_ stays disabled by
        // the outer loop.
        EXPECT_EQ(d.query([&] { return IsWindowEnabled(outer); }), FALSE);
        EXPECT_EQ(d.query([this] { return IsWindowEnabled(owner_); }), FALSE);
        ClickItem(d, inner, IDCANCEL);
    });
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(result, 40 + IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(DialogModalTest, EndDialogDuringInitialisationNeverShowsTheDialog) {
    // Ending the dialog during initialisation means the modal call returns without input, so the
    // test needs no script.
    behaviour.onInit = [](HWND dialog) { EndDialog(dialog, 77); };
    EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(902), owner_, RecordingDialogProc), 77);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(DialogModalTest, InitDialogTrueFocusesTheFirstTabStop) {
    HWND focus = nullptr;
    HWND first = nullptr;
    RunDialog(901, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 901);
        ASSERT_NE(dialog, nullptr);
        focus = Focus(d);
        first = Item(d, dialog, 11);
        Key(d, "Escape");
    });
    // Rules out a match between two null handles in the next comparison.
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(focus, first);
}

TEST_F(DialogModalTest, InitDialogFalseLeavesTheFocusOutOfTheControls) {
    // FALSE from WM_INITDIALOG tells the dialog manager not to set the focus itself.
    behaviour.initResult = FALSE;
    bool focusInDialog = true;
    const int result = RunDialog(901, [&](automation::Driver& d) {
        HWND dialog = WaitForDialog(d, 901);
        ASSERT_NE(dialog, nullptr);
        // The fallback is true, so a query without an answer fails the test.
        focusInDialog =
            d.query([&] { return IsChild(dialog, GetFocus()) != FALSE; }).value_or(true);
        Key(d, "Return");
    });
    EXPECT_FALSE(focusInDialog);
    EXPECT_EQ(result, IDOK) << "Enter still reaches the default button";
}

TEST_F(DialogModalTest, ModelessDialogsShowByStyleAndEndWithDestroyWindow) {
    HWND dialog = CreateDialog(kInstance, MAKEINTRESOURCE(902), owner_, RecordingDialogProc);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog)) << "the template has no WS_VISIBLE";
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "a modeless dialog leaves its owner alone";
    ShowWindow(dialog, SW_SHOWNORMAL);
    // No message loop runs for this dialog, so the key press is built by hand and passed to
    // IsDialogMessage as a loop would do.
    MSG msg{};
    msg.hwnd = GetDlgItem(dialog, 30);
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    SetFocus(GetDlgItem(dialog, 30));
    EXPECT_TRUE(IsDialogMessage(dialog, &msg));
    // Exactly one entry: showing the dialog and setting the focus must not have logged commands.
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].id, 30) << "Enter on a push button presses it";
    msg.hwnd = owner_;
    EXPECT_FALSE(IsDialogMessage(dialog, &msg)) << "not a message of the dialog";
    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_FALSE(IsWindow(dialog));
    // A destroyed dialog has no template id any more, and asking for it yields 0.
    EXPECT_EQ(GetDialogTemplateId(dialog), 0);
}

}  // namespace
}  // namespace win::dialogs::testing
