// The main window's own process-wide state: one instance, reset by tests.
#pragma once

#include "platform/base/types.h"

inline constexpr int kBusyCursorFrames = 5;
// The engine asks for the next frame on every block it receives, thousands
// of times a second on a fast link; a frame stays up at least this long, a
// pace a person can follow and a cost nobody notices.
inline constexpr win::DWORD kBusyCursorFrameMs = 100;

struct MainWindowState {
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

inline MainWindowState Main;
