#include "engine/notifications.h"

#include "engine/transfer_state.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

void ShowStatus(win::WORD id, win::DWORD byteCount) {
    // The cancel's own text is the last word of a cancelled transaction.
    if (Transfer.Cancelled)
        return;
    win::SendMessage(Shell.StatusBarWindow, SBM_SETSTATUS, id, static_cast<win::LPARAM>(byteCount));
}

void BusyCursor(win::WORD code) {
    win::SendMessage(Shell.MainWindow, win::WM_SETCURSOR, win::HandleToWParam(Shell.MainWindow),
                     win::MAKELONG(kBusyCursorMarker, code));
}
