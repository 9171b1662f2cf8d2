// The shell's process-wide state: start-up and the windows, the bookmarks
// and the main window's own; one instance, reset by tests. The settings
// are their own record (settings.h).
#pragma once

#include "platform/base/types.h"

struct GopherItem;

inline constexpr int kBusyCursorFrames = 5;
// The engine asks for the next frame on every block it receives, thousands
// of times a second on a fast link; a frame stays up at least this long, a
// pace a person can follow and a cost nobody notices.
inline constexpr win::DWORD kBusyCursorFrameMs = 100;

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

    // ---- Bookmarks -----------------------------------------------------------
    // Head node (index -1, carries no bookmark); its next link is the first
    // bookmark. GopherItems linked both ways, in menu and file order.
    GopherItem* BookmarkList = nullptr;
    int BookmarkCount = 0;

    // ---- Saving --------------------------------------------------------------
    // The user has been told that this file cannot be written; cleared by
    // the next save of it that succeeds.
    int SettingsSaveFailureShown = 0;
    int BookmarkSaveFailureShown = 0;

    // ---- Main window ---------------------------------------------------------
    win::HINSTANCE Instance = nullptr;
    // The last pop-up initialised was Bookmarks (or Recent) and no command
    // has consumed it yet: generated entries of both number from 4.
    int BookmarksMenuOpened = 0;
    int RecentMenuOpened = 0;
    int BusyCursorFrame = 0;
    // GetTickCount when BusyCursorFrame was last restarted or stepped.
    win::DWORD BusyCursorFrameShownAt = 0;
    win::HICON MinimisedIcon = nullptr;
    win::HCURSOR BusyCursors[kBusyCursorFrames] = {};
    // What the busy cursor gives way to when a transfer ends.
    win::HCURSOR ArrowCursor = nullptr;
    // Transactions under way; the shutdown waits for them to unwind.
    int TransactionDepth = 0;
    // The window was closed during a transaction: the shutdown finishes
    // once the last one has returned.
    int ClosePending = 0;
};

inline ShellState Shell;
