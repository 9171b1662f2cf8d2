/*
 * Pumps the thread's messages until WM_QUIT, offering each one to the descriptor box before the
 * main window's accelerators.
 */
#include "shell/message_loop.h"

#include "platform/dialogs/dialogs.h"
#include "platform/menus/menus.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

int RunMessageLoop(win::HINSTANCE instance) {
    win::HACCEL accelerators =
        win::LoadAccelerators(instance, win::MAKEINTRESOURCE(kAcceleratorResource));
    win::MSG msg;
    while (win::GetMessage(&msg, nullptr, 0, 0)) {
        // IsDialogMessage has already dispatched what it accepts, so falling through would handle
        // that message twice. The handle is reread for each message.
        if (Shell.DescriptorBox && win::IsDialogMessage(Shell.DescriptorBox, &msg))
            continue;
        if (win::TranslateAccelerator(Shell.MainWindow, accelerators, &msg))
            continue;
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
    if (accelerators)
        win::DestroyAcceleratorTable(accelerators);
    return static_cast<int>(msg.wParam);
}
