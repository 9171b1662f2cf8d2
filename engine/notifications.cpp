#include "engine/notifications.h"

#include "engine/engine_state.h"
#include "engine/engine_ui.h"

void ShowStatus(win::WORD id, win::DWORD byteCount) {
    // The cancel's own text is the last word of a cancelled transaction.
    if (Engine.TransferCancelled)
        return;
    CurrentEngineUi().showStatus(id, byteCount);
}

void BusyCursor(win::WORD code) {
    CurrentEngineUi().stepBusyCursor(code);
}
