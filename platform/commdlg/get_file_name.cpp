// GetSaveFileName, GetOpenFileName, the directory chooser and CommDlgExtendedError.
#include "platform/commdlg/extended_error.h"
#include "platform/commdlg/file_dialog.h"
#include "platform/dialogs/dialogs.h"

namespace win {

namespace {

// One value shared by the whole process. RunFileDialog overwrites it on each call, so it must be
// read before the next dialog is run.
DWORD lastError = 0;

BOOL RunFileDialog(OPENFILENAME* ofn, commdlg::FileDialogKind kind) {
    commdlg::FileDialog state;
    if (!commdlg::PrepareFileDialog(ofn, kind, &state)) {
        lastError = state.error;
        return FALSE;
    }
    // The dialog gets a pointer to the local state. That holds because the call is modal and
    // returns after the dialog has closed.
    const int result = dialogs::DialogBoxIndirectParam(
        ofn->hInstance, commdlg::FileDialogTemplate(), ofn->hwndOwner, commdlg::FileDialogProc,
        reinterpret_cast<LPARAM>(&state), FILEOPENORD);
    // A negative result means the dialog could not be run. Zero gives FALSE as well, but then the
    // error is whatever the dialog left in state.
    lastError = result < 0 ? CDERR_DIALOGFAILURE : state.error;
    return result > 0 ? TRUE : FALSE;
}

}  // namespace

namespace commdlg {

void SetExtendedError(DWORD error) {
    lastError = error;
}

}  // namespace commdlg

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return RunFileDialog(ofn, commdlg::FileDialogKind::Save);
}

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return RunFileDialog(ofn, commdlg::FileDialogKind::Open);
}

BOOL ChooseDirectory(OPENFILENAME* ofn) {
    return RunFileDialog(ofn, commdlg::FileDialogKind::Directory);
}

DWORD CommDlgExtendedError() {
    return lastError;
}

}  // namespace win
