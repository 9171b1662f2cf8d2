/*
 * Runs the dialog and, if the user connects, fetches from the current server with Shell.Busy set
 * throughout. Sockets are started on the first connection that needs them. The resulting page then
 * updates what the shell knows about the first page and going back.
 */
#include "shell/new_gopher.h"

#include "dialogs/new_gopher_dialog.h"
#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "engine/transaction.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/current_server.h"
#include "shell/shell_state.h"
#include "shell/transactions.h"

namespace {

constexpr int kConnect = 1;

void EnsureSockets() {
    if (Shell.WinsockStarted)
        return;
    // The flag is set only on success, so after a failure the next connection tries again.
    if (StartSockets() == 0)
        Shell.WinsockStarted = 1;
    else
        ShowStatus(kStatusWinsockFailed);
}

void RecordFirstPage() {
    if (Engine.FirstPage) {
        // A failed fetch leaves a page on display that may have no parent.
        if (Engine.CurrentPage && Engine.CurrentPage->parent)
            Shell.BackAvailable = 1;
        return;
    }
    // If no page arrived, FirstPage stays null and the next connection is again treated as the
    // first.
    Shell.PageShown = Engine.CurrentPage ? 1 : 0;
    Engine.FirstPage = Engine.CurrentPage;
}

void ConnectToCurrentServer() {
    if (RefusedDuringTransfer())
        return;
    Shell.Busy = 1;
    if (GopherItem* item = NewCurrentServerItem()) {
        EnsureSockets();
        RunTransaction(item);
        delete item;
        RecordFirstPage();
    }
    Shell.Busy = 0;
    win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
}

}  // namespace

void NewGopherCommand(win::HWND mainWindow) {
    if (RunNewGopherDialog(mainWindow) == kConnect)
        ConnectToCurrentServer();
}
