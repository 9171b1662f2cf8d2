// The Telnet notice shows the login name in its title bar and its field,
// and says which way the user chose.
#include "views/telnet_dialog.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "platform/dialogs/dialogs.h"
#include "resources/resource_ids.h"
#include "tests/views/dialogs/app_dialog_harness.h"

namespace appdialogs::testing {
namespace {

using win::automation::Driver;

class TelnetDialogTest : public AppDialogTest {};

TEST_F(TelnetDialogTest, ShowsTheLoginNameInTheCaptionAndTheDisabledField) {
    // Set before the dialog opens. The same text is then expected both in the title bar and in the
    // login field.
    Engine.DialogText = "guest";
    std::string caption;
    std::string field;
    // Starts true, and the query below also falls back to true, so the check for a disabled field
    // passes only if the control really answered that it is disabled.
    bool fieldEnabled = true;
    const int result = Run(
        [this] { return ShowTelnetNotice(main_); },
        [&](Driver& d) {
            win::HWND dialog = WaitForDialog(d, kTelnetDialog);
            ASSERT_NE(dialog, nullptr);
            caption = Text(d, dialog);
            win::HWND login = Item(d, dialog, kTelnetLoginField);
            field = Text(d, login);
            fieldEnabled = d.query([&] { return win::IsWindowEnabled(login) != 0; }).value_or(true);
            MaybeScreenshot(d, "telnet.png");
            ClickItem(d, dialog, win::IDOK);
        });
    // 1 is IDOK. A script that gave up early would leave -99 here, from the harness.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(caption, "guest");
    EXPECT_EQ(field, "guest");
    EXPECT_FALSE(fieldEnabled);
}

TEST_F(TelnetDialogTest, EachWayOutEndsWithOkOrCancel) {
    struct Case {
        const char* how;
        std::function<void(Driver&, win::HWND)> act;
        int expected;
    };
    // Enter must give the same result as the OK button (IDOK, 1). Escape and Alt+F4 must give the
    // same as Cancel (IDCANCEL, 2).
    const Case cases[] = {
        {"OK", [](Driver& d, win::HWND w) { ClickItem(d, w, win::IDOK); }, 1},
        {"Enter", [](Driver& d, win::HWND) { Key(d, "Enter"); }, 1},
        {"Cancel", [](Driver& d, win::HWND w) { ClickItem(d, w, win::IDCANCEL); }, 2},
        {"Escape", [](Driver& d, win::HWND) { Key(d, "Escape"); }, 2},
        {"Alt+F4", [](Driver& d, win::HWND) { Key(d, "Alt+F4"); }, 2},
    };
    // Set once for the whole loop, though each case opens a new dialog.
    Engine.DialogText = "info";
    for (const Case& c : cases) {
        const int result = Run([this] { return ShowTelnetNotice(main_); },
                               [&](Driver& d) {
                                   win::HWND dialog = WaitForDialog(d, kTelnetDialog);
                                   ASSERT_NE(dialog, nullptr);
                                   c.act(d, dialog);
                               });
        // The case's name is added to the message, since every case fails on this same line.
        EXPECT_EQ(result, c.expected) << c.how;
    }
}

}  // namespace
}  // namespace appdialogs::testing
