// The procedure skeleton the common dialogs share: WM_INITDIALOG keeps the
// state record passed to DialogBoxIndirectParam and opens the dialog from it;
// each WM_COMMAND goes to the dialog's command step with the control id and
// the notification code.
#pragma once

#include <cstdint>

#include "platform/dialogs/dialogs.h"

namespace win::commdlg {

template <typename State>
State* DialogStateOf(HWND dialog) {
    return reinterpret_cast<State*>(GetWindowLongPtr(dialog, DWL_USER));
}

template <typename State, void (*Open)(HWND, State&), void (*Command)(HWND, State&, int, WORD)>
BOOL StateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtr(dialog, DWL_USER, lParam);
            Open(dialog, *reinterpret_cast<State*>(lParam));
            return FALSE;
        case WM_COMMAND:
            if (State* state = DialogStateOf<State>(dialog)) {
                Command(dialog, *state, LOWORD(wParam),
                        HIWORD(static_cast<std::uintptr_t>(lParam)));
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace win::commdlg
