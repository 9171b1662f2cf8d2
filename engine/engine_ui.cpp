/*
 * Holds a plain pointer to the installed interface, null until SetEngineUi runs.
 */
#include "engine/engine_ui.h"

namespace {

EngineUi* installed = nullptr;

}  // namespace

void SetEngineUi(EngineUi* ui) {
    installed = ui;
}

EngineUi& CurrentEngineUi() {
    return *installed;
}
