/*
 * Turns a click or command on the selected entry into a transaction, an attribute display or a
 * choice of views. OpenSelectedItem refuses while busy or before a page is shown, then hands a
 * temporary copy of the entry to Transact and frees it afterwards.
 */
#include "shell/open_item.h"

#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/gopher_plus_commands.h"
#include "shell/help_request.h"
#include "shell/shell_state.h"
#include "shell/transactions.h"
#include "views/view_state.h"

namespace {

bool RefusedNow() {
    if (!Shell.Busy && Shell.PageShown)
        return false;
    if (Shell.Busy)
        ShowStatus(kStatusPreviousConnection);
    if (!Shell.PageShown)
        ShowStatus(kStatusNoConnection);
    return true;
}

void Transact(GopherItem& scratch, bool save, int x) {
    // With TypeIconX at 20, a Gopher+ entry clicked at x 5 takes the marker branches, while x 20
    // opens or saves normally. A plain entry does so at either place.
    const bool markerColumn = x < View.TypeIconX && scratch.gopherPlus;
    if (markerColumn && save)
        ChooseAlternateView(scratch, SaveMode::Keep);
    else if (markerColumn)
        ShowAttributeInfo(scratch);
    else
        RunTransaction(&scratch, TransactionMode::Open, save ? SaveMode::Keep : SaveMode::View);
}

}  // namespace

void OpenSelectedItem(bool save, int x) {
    if (RefusedNow() || !View.CurrentItem)
        return;
    Shell.Busy = 1;
    View.HelpContext = kHelpContents;
    if (GopherItem* scratch = CopyGopherItem(*View.CurrentItem)) {
        Transact(*scratch, save, x);
        delete scratch;
    }
    win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
    Shell.Busy = 0;
}
