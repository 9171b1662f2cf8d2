// The demo program: keeps the presenter, the headless host and the
// automation driver honest until the Gopher client runs on them.
#include "examples/demo/demo_window.h"
#include "platform/entry/entry.h"
#include "platform/user/user.h"
#include "resources/tunnelix_resources.h"

int WinMain(win::HINSTANCE instance, win::HINSTANCE, win::LPSTR, int showCommand) {
    using namespace win;
    RegisterTunnelixResources();
    if (!demo::RegisterDemoClasses(instance) ||
        demo::CreateDemoWindow(instance, showCommand) == nullptr) {
        return 1;
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
