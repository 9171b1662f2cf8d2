// The shell's process-wide state of start-up: one instance, reset by tests.
#pragma once

#include "platform/base/types.h"

struct ShellState {
    win::HWND MainWindow = nullptr;
    win::HWND StatusBarWindow = nullptr;
    // Null while the descriptor box is closed.
    win::HWND DescriptorBox = nullptr;
    // A transaction started by the shell is running; keeps a second one out.
    int Busy = 0;
    // A first menu has been fetched, so items may be opened.
    int PageShown = 0;
    int WinsockStarted = 0;
    int StatusBarHeight = 0;
    int FrameInset = 0;
    // The page on display has a parent: the status bar's back button works.
    int BackAvailable = 0;
};

inline ShellState Shell;
