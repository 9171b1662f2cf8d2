#include "shell/transactions.h"

#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "engine/status_ids.h"
#include "engine/transaction.h"
#include "platform/user/user.h"
#include "shell/main_window_state.h"
#include "shell/shell_state.h"

DirectoryPage* RunTransaction(GopherItem* scratch, std::int16_t mode, std::int16_t save,
                              std::int16_t reuse) {
    // The program is closing: a caller's follow-up request is not started.
    if (Main.ClosePending)
        return Engine.CurrentPage;
    ++Main.TransactionDepth;
    // The descriptor box says "(No Selection)" while the fetch runs, not
    // only once something else repaints it.
    if (Shell.DescriptorBox)
        win::InvalidateRect(Shell.DescriptorBox, nullptr, win::FALSE);
    Engine.CurrentPage = GopherTransaction(Engine.CurrentPage, scratch, mode, save, reuse);
    --Main.TransactionDepth;
    // The close that came meanwhile runs from the message loop, after the
    // callers up the stack have finished with the page.
    if (Main.TransactionDepth == 0 && Main.ClosePending)
        win::PostMessage(Shell.MainWindow, win::WM_CLOSE, 0, 0);
    return Engine.CurrentPage;
}

DirectoryPage* RunTransactionOnCopy(const GopherItem& item, std::int16_t mode, std::int16_t save,
                                    std::int16_t reuse) {
    GopherItem* scratch = CopyGopherItem(item);
    if (!scratch)
        return Engine.CurrentPage;
    RunTransaction(scratch, mode, save, reuse);
    delete scratch;
    return Engine.CurrentPage;
}

bool TransactionRunning() {
    return Main.TransactionDepth > 0;
}

bool RefusedDuringTransfer() {
    if (!Shell.Busy && !TransactionRunning())
        return false;
    ShowStatus(kStatusPreviousConnection);
    return true;
}
