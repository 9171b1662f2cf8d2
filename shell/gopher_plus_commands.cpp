/*
 * Runs the Gopher+ commands in two steps: a transaction fetches the attributes or views, then a
 * dialog shows them. The menu commands go through OnSelectedItemCopy, which makes the scratch copy
 * and deletes it afterwards.
 */
#include "shell/gopher_plus_commands.h"

#include <string>

#include "engine/engine_state.h"
#include "shell/shell_state.h"
#include "shell/transactions.h"
#include "views/alternate_views_dialog.h"
#include "views/attribute_info_dialog.h"
#include "views/view_state.h"

namespace {

template <typename Command>
void OnSelectedItemCopy(Command command) {
    // No selection, a transfer under way or a failed copy each end the command without a request.
    if (!View.CurrentItem || RefusedDuringTransfer())
        return;
    if (GopherItem* scratch = CopyGopherItem(*View.CurrentItem)) {
        command(*scratch);
        delete scratch;
    }
}

}  // namespace

void ShowAttributeInfo(GopherItem& scratch) {
    RunTransaction(&scratch, TransactionMode::Attributes);
    ShowAttributeInfoDialog(Shell.MainWindow);
}

void ChooseAlternateView(GopherItem& scratch, SaveMode save) {
    RunTransaction(&scratch, TransactionMode::Views);
    // At -1 there is no view to fetch, so DialogText is not read.
    if (ShowAlternateViewsDialog(Shell.MainWindow) == -1)
        return;
    // DialogText is the engine's to use again during the fetch.
    const std::string view(Engine.DialogText.view());
    RunViewTransaction(&scratch, view, save);
}

void AttributeInfoCommand() {
    OnSelectedItemCopy([](GopherItem& scratch) { ShowAttributeInfo(scratch); });
}

void AlternateViewsCommand() {
    OnSelectedItemCopy([](GopherItem& scratch) { ChooseAlternateView(scratch, SaveMode::View); });
}
