#include "shell/transactions.h"

#include "engine/engine_state.h"
#include "engine/gopher_plus_request.h"
#include "engine/notifications.h"
#include "engine/transaction.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

namespace {

// Runs fetch unless the program is closing; a close that came meanwhile
// runs from the message loop, after the callers up the stack have finished
// with the page.
template <typename Fetch>
DirectoryPage* RunGuarded(Fetch fetch) {
    if (Shell.ClosePending)
        return Engine.CurrentPage;
    ++Shell.TransactionDepth;
    // The descriptor box says "(No Selection)" while the fetch runs, not
    // only once something else repaints it.
    if (Shell.DescriptorBox)
        win::InvalidateRect(Shell.DescriptorBox, nullptr, win::FALSE);
    Engine.CurrentPage = fetch(Engine.CurrentPage);
    --Shell.TransactionDepth;
    if (Shell.TransactionDepth == 0 && Shell.ClosePending)
        win::PostMessage(Shell.MainWindow, win::WM_CLOSE, 0, 0);
    return Engine.CurrentPage;
}

}  // namespace

DirectoryPage* RunTransaction(GopherItem* scratch, TransactionMode mode, SaveMode save,
                              ReuseMode reuse) {
    return RunGuarded(
        [&](DirectoryPage* page) { return GopherTransaction(page, scratch, mode, save, reuse); });
}

DirectoryPage* RunViewTransaction(GopherItem* scratch, std::string_view view, SaveMode save) {
    return RunGuarded([&](DirectoryPage* page) { return FetchView(page, scratch, view, save); });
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
