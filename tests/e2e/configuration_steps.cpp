/*
 * Drives the Configuration and Application Association dialogs through a Driver and reads back
 * what they and the settings hold. The openers return a window handle, which the other steps take
 * along with a control id or line index. Input goes in as clicks and keys, while state is read by
 * callbacks handed to d.query. ClickLine, EndWith, TypeInto and HelpOpenedBy wait for the program
 * to go idle before returning, so that a read after them sees the outcome.
 */
#include "tests/e2e/configuration_steps.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dialogs/association_dialog.h"
#include "dialogs/configuration_dialog.h"
#include "platform/automation/window_query.h"
#include "platform/controls/control_constants.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/user.h"
#include "shell/settings.h"
#include "tests/e2e/program_session.h"
#include "tests/platform/automation/script_steps.h"
#include "tests/views/dialogs/app_dialog_harness.h"

namespace e2e {

namespace {

using win::automation::testing::ClickItem;
using win::automation::testing::Item;
using win::automation::testing::Key;
using win::automation::testing::WaitForDialogTemplate;

constexpr int kOptionsMenu = 2;

}  // namespace

// GoogleTest finds this by argument-dependent lookup when it prints a row, so it has to stay in
// the row's namespace. A row of txt, P, edit.exe and 1 prints as {txt, 'P', edit.exe, 1}.
std::ostream& operator<<(std::ostream& out, const AssociationRow& row) {
    return out << '{' << row.extension << ", '" << row.type << "', " << row.application << ", "
               << row.execute << '}';
}

std::vector<AssociationRow> SettingsAssociations(Driver& d) {
    return *d.query([] {
        std::vector<AssociationRow> rows;
        // The walk starts at the node after the head, so the head itself is never reported; a null
        // head gives no rows.
        for (const Association* node = Settings.Associations ? Settings.Associations->next
                                                             : nullptr;
             node; node = node->next) {
            rows.push_back({std::string(node->extension.view()), node->type,
                            std::string(node->application.view()), node->execute});
        }
        return rows;
    });
}

int SettingsAssociationCount(Driver& d) {
    return *d.query([] { return Settings.AssociationCount; });
}

win::HWND OpenConfiguration(Driver& d) {
    Key(d, "Alt+C");
    return WaitForDialogTemplate(d, kConfigurationDialog);
}

win::HWND OpenConfigurationFromMenu(Driver& d) {
    ClickMenuEntry(d, "Alt+O", kOptionsMenu, 0);
    return WaitForDialogTemplate(d, kConfigurationDialog);
}

std::vector<std::string> AssociationLines(Driver& d, win::HWND configuration) {
    win::HWND list = Item(d, configuration, kConfigAssociationList);
    // Two optionals are nested here: the outer one from the query, the inner one from ListItems.
    // Either being empty yields the "<no list>" line, which keeps a failed read distinct from a
    // list with no entries.
    return d.query([&] { return win::automation::ListItems(list); })
        .value_or(std::nullopt)
        .value_or(std::vector<std::string>{"<no list>"});
}

int SelectedLine(Driver& d, win::HWND configuration) {
    win::HWND list = Item(d, configuration, kConfigAssociationList);
    // Unwrapped as in AssociationLines; -2 marks a failed read and cannot be a line index.
    return d.query([&] { return win::automation::Selection(list); })
        .value_or(std::nullopt)
        .value_or(-2);
}

void ClickLine(Driver& d, win::HWND configuration, int index) {
    win::HWND list = Item(d, configuration, kConfigAssociationList);
    const win::POINT at = win::automation::testing::ListEntryPoint(d, list, index);
    // ASSERT macros need a void function and return only from this one, so a caller goes on after
    // a failure here.
    ASSERT_GE(at.x, 0) << "no line " << index;
    d.click(at.x, at.y);
    ASSERT_TRUE(d.waitIdle());
}

win::HWND OpenNewAssociation(Driver& d, win::HWND configuration) {
    ClickItem(d, configuration, kConfigNewButton);
    return WaitForDialogTemplate(d, kAssociationDialog);
}

win::HWND OpenEditAssociation(Driver& d, win::HWND configuration, int index) {
    ClickLine(d, configuration, index);
    ClickItem(d, configuration, kConfigEditButton);
    return WaitForDialogTemplate(d, kAssociationDialog);
}

void EndWith(Driver& d, win::HWND dialog, int button, int templateId) {
    ClickItem(d, dialog, button);
    // Waits on the template id, not on the handle, so any visible dialog of that template keeps
    // the wait going.
    EXPECT_TRUE(
        d.waitUntil([&] { return win::automation::FindVisibleDialogById(templateId) == nullptr; },
                    kProgramWaitMs))
        << "dialog " << templateId << " is still open";
    EXPECT_TRUE(d.waitIdle());
}

void TypeInto(Driver& d, win::HWND dialog, int id, const std::string& text) {
    ClickItem(d, dialog, id);
    // The low word is the selection's start and the high word its end, so this selects from 0 to
    // 0xFFFF. It follows the click, which would otherwise collapse the selection, and the typed
    // text then replaces what is selected.
    d.run(
        [&] { win::SendDlgItemMessage(dialog, id, win::EM_SETSEL, 0, win::MAKELONG(0, 0xFFFF)); });
    EXPECT_TRUE(d.type(text));
    EXPECT_TRUE(d.waitIdle());
}

bool Checked(Driver& d, win::HWND dialog, int id) {
    // False covers the indeterminate state and a query without a result as well as an unchecked
    // button.
    return d.query([&] { return win::IsDlgButtonChecked(dialog, id) == win::BST_CHECKED; })
        .value_or(false);
}

bool Enabled(Driver& d, win::HWND dialog, int id) {
    return d.query([&] { return win::IsWindowEnabled(win::GetDlgItem(dialog, id)) != win::FALSE; })
        .value_or(false);
}

std::string HelpOpenedBy(Driver& d, win::HWND dialog, int id) {
    // Near the top-left corner: inside a Help button and a help icon's 24 x 20 alike.
    const win::RECT control = win::automation::testing::ScreenRect(d, Item(d, dialog, id));
    d.click(control.left + 8, control.top + 8);
    d.waitUntil([] { return win::automation::FindVisibleWindowByClass("HelpWindow") != nullptr; },
                kProgramWaitMs);
    // The caption has to be read before CloseHelp takes the window away.
    const std::string caption = appdialogs::testing::HelpCaption(d);
    appdialogs::testing::CloseHelp(d);
    EXPECT_TRUE(d.waitIdle());
    return caption;
}

}  // namespace e2e
