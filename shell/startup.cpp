/*
 * Brings the program up in one fixed order and leaves the result in the shared records Shell,
 * Settings, Engine and View. The engine gets its user interface first, then the window classes are
 * registered, since no window can be created without them. The saved placement is read before the
 * main window is created, and the main window exists before the status bar, which it owns. The
 * remaining settings and the command line follow, and the first fetch comes last, with Shell.Busy
 * held at 1 throughout.
 */
#include "shell/startup.h"

#include <algorithm>

#include "dialogs/refused_url.h"
#include "engine/engine_state.h"
#include "engine/notifications.h"
#include "engine/transaction.h"
#include "platform/user/user.h"
#include "resources/resource_ids.h"
#include "shell/bookmarks.h"
#include "shell/command_line.h"
#include "shell/current_server.h"
#include "shell/engine_ui.h"
#include "shell/main_window.h"
#include "shell/profile_access.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "shell/transactions.h"
#include "views/view_state.h"
#include "views/views.h"

namespace {

constexpr int kMinimumStatusBarHeight = 42;

// Both registrations are tried before either result is looked at; one failure is enough to end
// start-up.
bool RegisterWindowClasses(win::HINSTANCE instance) {
    const win::WNDCLASS main = MainWindowClass(instance);
    const win::WNDCLASS statusBar = StatusBarClass(instance);
    const bool mainRegistered = win::RegisterClass(&main) != 0;
    const bool statusBarRegistered = win::RegisterClass(&statusBar) != 0;
    return mainRegistered && statusBarRegistered;
}

void CreateMainWindow(win::HINSTANCE instance) {
    win::RECT desktop;
    win::GetWindowRect(win::GetDesktopWindow(), &desktop);
    ReadPlacementSettings(desktop);
    Shell.MainWindow =
        win::CreateWindow(kMainWindowClassName, kMainWindowCaption, win::WS_OVERLAPPEDWINDOW,
                          Settings.InitialX, Settings.InitialY, Settings.InitialWidth,
                          Settings.InitialHeight, nullptr, nullptr, instance, nullptr);
}

void CreateStatusBar(win::HINSTANCE instance) {
    Shell.FrameInset = win::GetSystemMetrics(win::SM_CYFRAME) - 1;
    // The caption and border set the height only when they add up to more than the minimum: 19 + 1
    // gives 42, 50 + 1 gives 51.
    Shell.StatusBarHeight =
        std::max(win::GetSystemMetrics(win::SM_CYCAPTION) + win::GetSystemMetrics(win::SM_CYBORDER),
                 kMinimumStatusBarHeight);
    // With a placement of 100, 50, 600 by 400, an inset of 3 and a height of 42, the bar lies at
    // 103, 408 and is 592 wide (600 - 6 - 2).
    Shell.StatusBarWindow =
        win::CreateWindow(kStatusBarClassName, "", win::WS_POPUP | win::WS_BORDER,
                          Settings.InitialX + Shell.FrameInset,
                          Settings.InitialY + Settings.InitialHeight - Shell.StatusBarHeight,
                          Settings.InitialWidth - 2 * Shell.FrameInset - 2, Shell.StatusBarHeight,
                          Shell.MainWindow, nullptr, instance, nullptr);
}

// A window saved as minimised starts minimised, with the status bar hidden
// until it is restored.
void ShowWindows(int showCommand) {
    if (Settings.State == 0)
        showCommand = win::SW_SHOWMINIMIZED;
    win::ShowWindow(Shell.MainWindow, showCommand);
    // A caller asking for SW_SHOWMINNOACTIVE is treated like a saved minimised state: the bar
    // stays hidden and the state becomes 0.
    if (showCommand != win::SW_SHOWMINNOACTIVE && Settings.State != 0) {
        win::ShowWindow(Shell.StatusBarWindow, showCommand);
        win::SetFocus(Shell.MainWindow);
        Settings.State = 2;
    } else {
        Settings.State = 0;
    }
}

// Leaves Busy at 1 on both ways out; StartUp clears it afterwards.
void FetchStartPage() {
    Shell.Busy = 1;
    if (StartSockets() != 0) {
        ShowStatus(kStatusWinsockFailed);
        return;
    }
    Shell.WinsockStarted = 1;
    if (GopherItem* item = NewCurrentServerItem()) {
        // The item is only a scratch copy for the transaction and still belongs to this function,
        // which deletes it.
        RunTransaction(item);
        delete item;
    }
    // Without a page PageShown stays 0, so no item can be opened.
    if (Engine.CurrentPage) {
        Engine.FirstPage = Engine.CurrentPage;
        Shell.PageShown = 1;
        win::InvalidateRect(Shell.MainWindow, nullptr, win::TRUE);
    }
}

}  // namespace

int StartUp(win::HINSTANCE instance, win::HINSTANCE previousInstance, const char* commandLine,
            int showCommand) {
    SetEngineUi(&ShellEngineUi());
    Shell.PageShown = 0;
    Shell.Busy = 0;
    Shell.Instance = instance;
    if (!previousInstance && !RegisterWindowClasses(instance))
        return 0;
    RemoveAbandonedSaves(kSettingsFile);
    RemoveAbandonedSaves(kBookmarkFile);
    CreateMainWindow(instance);
    CreateStatusBar(instance);
    Shell.BackAvailable = 0;
    CreateSettingsFonts();
    ShowWindows(showCommand);
    View.SelectionShown = 0;
    View.ScrollBarShown = 0;
    ReadRemainingSettings();
    if (commandLine && commandLine[0] != '\0') {
        const std::string_view problem = ReadCommandLine(commandLine);
        // A refused URL is reported, and start-up then goes on to the fetch as usual.
        if (!problem.empty())
            ShowRefusedUrl(Shell.MainWindow, problem);
    }
    // Cleared before FetchStartPage, which sets FirstPage to the page it gets.
    Engine.PageCounter = 0;
    Engine.FirstPage = nullptr;
    if (Settings.Connect)
        FetchStartPage();
    else
        ShowStatus(kStatusNoConnection);
    Shell.Busy = 0;
    return 1;
}

void UnregisterWindowClasses(win::HINSTANCE instance) {
    win::UnregisterClass(kMainWindowClassName, instance);
    win::UnregisterClass(kStatusBarClassName, instance);
}
