/*
 * Derives a window's client area from its outer rectangle and tells the window procedure about the
 * result. The caller stores the new rectangle first; ApplyLayout then overwrites the client area,
 * fits the surface and invalidates what must be repainted. Its return value lets callers decide
 * whether a size message is due. Both senders look the window up by handle and read the stored
 * geometry, so they belong after the layout step.
 */
#include <algorithm>
#include <cstring>

#include "platform/user/core_state.h"
#include "platform/user/frame_layout.h"
#include "platform/user/paint_queue.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_manager.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// A resized backing surface keeps the pixels both sizes share.
void resizeKeepingPixels(Surface& s, int width, int height) {
    if (s.width == width && s.height == height)
        return;
    Surface resized(width, height, 0xFFFFFF);
    // Only the overlap is copied, row by row because the two row lengths differ: going from
    // 200x100 to 150x120 copies 100 rows of 150 pixels.
    int rows = std::min(s.height, height);
    int cols = std::min(s.width, width);
    if (rows > 0 && cols > 0) {
        for (int y = 0; y < rows; ++y) {
            std::memcpy(&resized.at(0, y), &s.at(0, y),
                        static_cast<std::size_t>(cols) * sizeof(std::uint32_t));
        }
    }
    s = std::move(resized);
}

}  // namespace

bool ApplyLayout(Window* w) {
    int width = Width(w->rect);
    int height = Height(w->rect);
    RECT oldClient = w->client;
    FrameLayout f = ComputeFrameLayout(*w, width, height);
    w->client = f.client;
    if (IsTopLevel(w))
        resizeKeepingPixels(w->surface, width, height);
    w->frameDirty = true;
    MarkScreenChanged();

    bool sizeChanged =
        Width(oldClient) != Width(w->client) || Height(oldClient) != Height(w->client);
    bool originMoved = oldClient.left != w->client.left || oldClient.top != w->client.top;
    UINT classStyle = w->windowClass != nullptr ? w->windowClass->info.style : 0;
    // Kept pixels stay at the same place relative to the window, so once the client origin shifts
    // they no longer line up and the whole client area must be repainted.
    bool redrawAll = originMoved ||
                     ((classStyle & CS_HREDRAW) != 0 && Width(oldClient) != Width(w->client)) ||
                     ((classStyle & CS_VREDRAW) != 0 && Height(oldClient) != Height(w->client));
    if (redrawAll) {
        InvalidateClient(w, nullptr, true);
    } else if (sizeChanged) {
        // Growing from 100x50 to 120x60 invalidates (100,0)-(120,60) and (0,50)-(120,60). A
        // dimension that shrank or stayed gives an empty strip, which is skipped.
        RECT right{Width(oldClient), 0, Width(w->client), Height(w->client)};
        RECT bottom{0, Height(oldClient), Width(w->client), Height(w->client)};
        if (!IsRectEmpty(&right))
            InvalidateClient(w, &right, true);
        if (!IsRectEmpty(&bottom))
            InvalidateClient(w, &bottom, true);
    }
    return sizeChanged;
}

void SendSizeMessage(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // Set before the send, so a ShowWindow call made from the WM_SIZE handler does not send the
    // first size and move messages again.
    w->sizeSent = true;
    UINT kind = IsMinimized(w)                  ? SIZE_MINIMIZED
                : (w->style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED
                                                : SIZE_RESTORED;
    LPARAM size = IsMinimized(w) ? 0
                                 : MAKELONG(static_cast<WORD>(Width(w->client)),
                                            static_cast<WORD>(Height(w->client)));
    SendMessage(hwnd, WM_SIZE, kind, size);
}

void SendMoveMessage(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (w == nullptr)
        return;
    // The client area's origin, in the parent's client coordinates.
    int x = w->rect.left + w->client.left;
    int y = w->rect.top + w->client.top;
    // The casts keep the low 16 bits, so an x of -5 travels as 0xFFFB and the receiver has to
    // sign-extend it.
    SendMessage(hwnd, WM_MOVE, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

}  // namespace win::user
