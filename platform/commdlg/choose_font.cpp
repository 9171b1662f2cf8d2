// ChooseFont: checks the record, runs the dialog, and frees the sample's font.
#include "platform/commdlg/choose_font.h"

#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/extended_error.h"
#include "platform/commdlg/font_dialog.h"
#include "platform/dialogs/dialogs.h"

namespace win {

BOOL ChooseFont(CHOOSEFONT* record) {
    commdlg::SetExtendedError(0);
    if (!record || !record->lpLogFont) {
        commdlg::SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // The size is checked before the dialog gets the record, so a caller built with another layout
    // is turned away.
    if (record->lStructSize != sizeof(CHOOSEFONT)) {
        commdlg::SetExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!commdlg::RegisterFontSampleClass()) {
        commdlg::SetExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    commdlg::FontDialog state;
    state.record = record;
    const int result = dialogs::DialogBoxIndirectParam(
        record->hInstance, commdlg::FontDialogTemplate(), record->hwndOwner,
        commdlg::FontDialogProc, reinterpret_cast<LPARAM>(&state), FORMATDLGORD31);
    // The sample font outlives the dialog and is freed here whether the user chose OK or Cancel.
    if (state.sampleFont)
        DeleteObject(state.sampleFont);
    // A negative result is a failure to run the dialog. Zero is a cancel and keeps the error at
    // the 0 set on entry, so callers can tell the two apart.
    if (result < 0)
        commdlg::SetExtendedError(CDERR_DIALOGFAILURE);
    return result > 0 ? TRUE : FALSE;
}

}  // namespace win
