// The program's entry point as the application sees it. The entry library
// provides main(): it chooses the host (SDL2 window or headless), installs
// the automation driver when TUNNELIX_SCRIPT names a script, and calls the
// application's WinMain with the text that follows the program name and
// SW_SHOWNORMAL. main returns WinMain's result, or 1 when the script failed.
//
// Resources: the application registers its embedded resource bundle itself,
// first thing in WinMain (the function tunnelix_embed_resources generates),
// so that a program is free to have none.
#pragma once

#include "platform/base/types.h"

// Defined by the application.
int WinMain(win::HINSTANCE instance, win::HINSTANCE previousInstance, win::LPSTR commandLine,
            int showCommand);

namespace win::entry {

// The instance handle WinMain receives: never null, so resource lookups
// with it search the program's own resources.
HINSTANCE ProgramInstance();

}  // namespace win::entry
