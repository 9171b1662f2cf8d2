#include "shell/shutdown.h"

#include "engine/engine_state.h"
#include "engine/temporary_files.h"
#include "engine/transaction.h"
#include "platform/gdi/gdi.h"
#include "platform/sockets/winsock.h"
#include "platform/user/user.h"
#include "shell/bookmarks.h"
#include "shell/busy_cursor.h"
#include "shell/help_request.h"
#include "shell/history.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/transactions.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

void SaveEverything(win::HWND hwnd) {
    win::RECT placement;
    win::GetWindowRect(hwnd, &placement);
    SaveSettings(kSaveEverything, placement);
}

void ReleaseLists() {
    ReleaseHistory();
    View.CurrentItem = nullptr;
    ReleaseItemList(Engine.CurrentItems);
    Engine.CurrentItems = nullptr;
    Engine.CsoFields.reset();
    ReleaseAttributeLists(Engine.Attributes);
    ReleaseBookmarks();
    ReleaseAssociationList(Settings.Associations);
    Settings.Associations = nullptr;
}

void ReleaseLoadedResources() {
    ReleaseViewIcons();
    ReleaseBusyCursors();
}

void DeleteFont(win::HFONT& font) {
    if (font)
        win::DeleteObject(font);
    font = nullptr;
}

}  // namespace

void OnClose(win::HWND hwnd) {
    // A transaction held up in one of its dialogs is cancelled too, so that
    // it ends as soon as the dialog is answered instead of after the whole
    // transfer.
    if ((win::WSAIsBlocking() || TransactionRunning()) && !Shell.ClosePending)
        CancelTransfer();
    // The interrupted transaction is still unwinding and uses the pages
    // and lists: the rest waits until it has returned.
    if (TransactionRunning()) {
        Shell.ClosePending = 1;
        return;
    }
    Shell.ClosePending = 0;
    if (Shell.WinsockStarted) {
        StopSockets();
        Shell.WinsockStarted = 0;
    }
    SaveEverything(hwnd);
    ReleaseLists();
    ReleaseLoadedResources();
    DeleteTemporaryFiles();
    win::DestroyWindow(hwnd);
}

void OnDestroy(win::HWND) {
    DeleteFont(Settings.ViewFont);
    DeleteFont(Settings.StatusBarFont);
    if (Shell.MinimisedIcon)
        win::DestroyIcon(Shell.MinimisedIcon);
    Shell.MinimisedIcon = nullptr;
    QuitHelp();
    win::PostQuitMessage(0);
}
