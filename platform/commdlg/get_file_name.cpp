// GetSaveFileName, GetOpenFileName and CommDlgExtendedError.
#include "platform/commdlg/file_dialog.h"
#include "platform/dialogs/dialogs.h"

namespace win {

namespace {

DWORD lastError = 0;

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
    commdlg::FileDialog state;
    if (!commdlg::PrepareFileDialog(ofn, save, &state)) {
        lastError = state.error;
        return FALSE;
    }
    const int result = dialogs::DialogBoxIndirectParam(
        ofn->hInstance, commdlg::FileDialogTemplate(), ofn->hwndOwner, commdlg::FileDialogProc,
        reinterpret_cast<LPARAM>(&state), FILEOPENORD);
    lastError = result < 0 ? CDERR_DIALOGFAILURE : state.error;
    return result > 0 ? TRUE : FALSE;
}

}  // namespace

BOOL GetSaveFileName(OPENFILENAME* ofn) {
    return RunFileDialog(ofn, true);
}

BOOL GetOpenFileName(OPENFILENAME* ofn) {
    return RunFileDialog(ofn, false);
}

DWORD CommDlgExtendedError() {
    return lastError;
}

}  // namespace win
