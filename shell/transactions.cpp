#include "shell/transactions.h"

#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "engine/status_ids.h"
#include "engine/transaction.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"

DirectoryPage* RunTransaction(GopherItem* scratch, TransactionMode mode, SaveMode save,
                              ReuseMode reuse) {
    // The program is closing: a caller's follow-up request is not started.
    if (Shell.ClosePending)
        return Engine.CurrentPage;
    ++Shell.TransactionDepth;
    // The descriptor box says "(No Selection)" while the fetch runs, not
    // only once something else repaints it.
    if (Shell.DescriptorBox)
        win::InvalidateRect(Shell.DescriptorBox, nullptr, win::FALSE);
    Engine.CurrentPage = GopherTransaction(Engine.CurrentPage, scratch, mode, save, reuse);
    --Shell.TransactionDepth;
    // The close that came meanwhile runs from the message loop, after the
    // callers up the stack have finished with the page.
    if (Shell.TransactionDepth == 0 && Shell.ClosePending)
        win::PostMessage(Shell.MainWindow, win::WM_CLOSE, 0, 0);
    return Engine.CurrentPage;
}

DirectoryPage* RunTransactionOnCopy(const GopherItem& item, TransactionMode mode, SaveMode save,
                                    ReuseMode reuse) {
    GopherItem* scratch = CopyGopherItem(item);
    if (!scratch)
        return Engine.CurrentPage;
    RunTransaction(scratch, mode, save, reuse);
    delete scratch;
    return Engine.CurrentPage;
}

bool TransactionRunning() {
    return Shell.TransactionDepth > 0;
}

bool RefusedDuringTransfer() {
    if (!Shell.Busy && !TransactionRunning())
        return false;
    ShowStatus(kStatusPreviousConnection);
    return true;
}
