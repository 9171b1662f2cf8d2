// The item helpers: numbers in and out of fields, text cut to the count,
// buttons by id, and the tab and group walks.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/dialogs/dialog_harness.h"

namespace win::dialogs::testing {
namespace {

// Works on a modeless dialog, so the tests can call the item helpers directly on their own thread
// without a script. The base SetUp must come first because it makes owner_, and the dialog is
// destroyed before its owner.
class DialogItemsTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog_ = CreateDialog(kInstance, MAKEINTRESOURCE(901), owner_, RecordingDialogProc);
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override {
        DestroyWindow(dialog_);
        DialogTest::TearDown();
    }
    HWND dialog_ = nullptr;
};

TEST_F(DialogItemsTest, GetDlgItemIntReadsWholeNumbersOnly) {
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // The pairs sit on the edges of the ranges: 4294967295 is the largest UINT and one more fails;
    // 2147483648 is one too many for a signed read, while -2147483648 still fits. A failed read
    // gives 0, so only the translated flag tells it from a real zero.
    const Case cases[] = {
        {"70", FALSE, 70, TRUE},
        {"  70  ", FALSE, 70, TRUE},
        {"-1", TRUE, static_cast<UINT>(-1), TRUE},
        {"-1", FALSE, 0, FALSE},
        {"+5", TRUE, 5, TRUE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, static_cast<UINT>(INT32_MIN), TRUE},
        {"12ab", FALSE, 0, FALSE},
        {"", FALSE, 0, FALSE},
        {"gopher", FALSE, 0, FALSE},
    };
    for (const auto& c : cases) {
        SetDlgItemText(dialog_, 20, c.text);
        // Neither TRUE nor FALSE, so the comparison below also shows that the call wrote the flag.
        BOOL translated = 7;
        EXPECT_EQ(GetDlgItemInt(dialog_, 20, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    // Starts as TRUE so that a call that left the flag alone would be noticed.
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog_, 999, &translated, FALSE), 0u);
    EXPECT_FALSE(translated) << "no such control";
}

TEST_F(DialogItemsTest, SetDlgItemIntWritesSignedOrUnsigned) {
    char text[16];
    // The value travels as an unsigned 4294967291; the signed flag is what makes the field read
    // "-5".
    SetDlgItemInt(dialog_, 20, static_cast<UINT>(-5), TRUE);
    GetDlgItemText(dialog_, 20, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    // 65535 would come out as -1 if the number were taken as a signed 16-bit value.
    SetDlgItemInt(dialog_, 20, 65535, FALSE);
    GetDlgItemText(dialog_, 20, text, sizeof text);
    EXPECT_STREQ(text, "65535");
}

TEST_F(DialogItemsTest, GetDlgItemTextCutsToTheCountAndFailsCleanly) {
    SetDlgItemText(dialog_, 20, "gopher.example.org");
    char buffer[7];
    // Filled with a non-zero byte, so the terminator that the string comparison relies on has to
    // come from the call.
    std::memset(buffer, 'x', sizeof buffer);
    // The count includes the terminator: seven bytes hold six characters, and the return value
    // counts just those six.
    EXPECT_EQ(GetDlgItemText(dialog_, 20, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "gopher");
    // The buffer still holds "gopher" here, so the empty string afterwards shows that a missing
    // control clears it.
    EXPECT_EQ(GetDlgItemText(dialog_, 999, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(SetDlgItemText(dialog_, 999, "x"));
    EXPECT_EQ(SendDlgItemMessage(dialog_, 999, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(DialogItemsTest, TabAndGroupWalksSkipHiddenAndDisabledControls) {
    HWND one = GetDlgItem(dialog_, 11);
    HWND two = GetDlgItem(dialog_, 12);
    HWND three = GetDlgItem(dialog_, 13);
    HWND edit = GetDlgItem(dialog_, 20);
    HWND ok = GetDlgItem(dialog_, IDOK);
    HWND cancel = GetDlgItem(dialog_, IDCANCEL);
    // The last argument asks for the previous item. The tab walk leaves the radio buttons 11 to 13
    // in one step, while the group walk stays among them and wraps, so going back from 11 gives
    // 13.
    EXPECT_EQ(GetNextDlgTabItem(dialog_, one, FALSE), edit);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, one, TRUE), cancel);
    EXPECT_EQ(GetNextDlgGroupItem(dialog_, one, FALSE), two);
    EXPECT_EQ(GetNextDlgGroupItem(dialog_, one, TRUE), three);
    EXPECT_EQ(GetNextDlgGroupItem(dialog_, ok, FALSE), cancel);
    // With 12 disabled the group walk goes from 11 to 13, and with the edit hidden the tab walk
    // goes on to IDOK.
    EnableWindow(two, FALSE);
    ShowWindow(edit, SW_HIDE);
    EXPECT_EQ(GetNextDlgGroupItem(dialog_, one, FALSE), three);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, one, FALSE), ok);
}

TEST_F(DialogItemsTest, TheDefaultIdComesFromTheTemplateAndCanChange) {
    // The low word carries the default id and the high word the flag that says there is one.
    EXPECT_EQ(SendMessage(dialog_, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessage(dialog_, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(dialog_, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    // The style also holds window bits, so the button type must be masked out first. Moving the
    // default id restyles both buttons: the new one gains the default look and the old one loses
    // it.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog_, IDCANCEL), GWL_STYLE) & BS_TYPEMASK,
              static_cast<LONG>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog_, IDOK), GWL_STYLE) & BS_TYPEMASK,
              static_cast<LONG>(BS_PUSHBUTTON));
}

}  // namespace
}  // namespace win::dialogs::testing
