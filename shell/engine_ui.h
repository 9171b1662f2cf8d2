// The shell's side of the engine's interface: the status bar and the main
// window, the views' selection and scroll bar, the Recent menu, bookmarks
// and settings.
#pragma once

#include "engine/engine_ui.h"

// The program's one instance; start-up installs it.
EngineUi& ShellEngineUi();
