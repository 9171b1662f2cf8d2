// The program's entry point: start-up, then the message loop until the
// main window has been closed.
#include "platform/entry/entry.h"
#include "resources/tunnelix_resources.h"
#include "shell/message_loop.h"
#include "shell/startup.h"

int WinMain(win::HINSTANCE instance, win::HINSTANCE previousInstance, win::LPSTR commandLine,
            int showCommand) {
    RegisterTunnelixResources();
    if (!StartUp(instance, previousInstance, commandLine, showCommand))
        return 0;
    const int result = RunMessageLoop(instance);
    UnregisterWindowClasses(instance);
    return result;
}
