// Stand-ins for the main window and the status bar that record what the
// engine sends them: status ids with their counts, busy-cursor codes. The
// main window holds a menu of the program's shape (the Recent pop-up at
// position 4) and a vertical scroll bar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct StatusNote {
    int id;
    long count;
    bool operator==(const StatusNote&) const = default;
};

// The trace's lines for a status text and a busy-cursor notification.
std::string StatusLine(int id, long count);
std::string CursorLine(int code);

struct EngineWindows {
    std::vector<StatusNote> statuses;
    std::vector<int> cursorCodes;
    // Both kinds in the order they came: "cursor 500", "status 32 1000".
    std::vector<std::string> trace;
    // Runs for every WM_SETCURSOR the engine sends, with the code.
    std::function<void(int code)> onBusyCursor;
    // Runs for every status text the engine shows, with its id and count.
    std::function<void(int id, long count)> onStatus;
    // Runs when a message posted with PostToMain is dispatched.
    std::function<void()> onPosted;

    win::HWND main = nullptr;
    win::HWND statusBar = nullptr;
    win::HMENU menu = nullptr;

    void create();
    void destroy();
    void postToMain();
    // Forgets what was recorded so far.
    void clearRecords();
    std::vector<int> statusIds() const;
};

// The engine sends to windows found through this one instance.
inline EngineWindows* activeEngineWindows = nullptr;
