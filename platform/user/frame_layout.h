// The non-client layout of a window: frame, caption with its boxes, menu bar
// and scroll bars around the client area. All rectangles are relative to the
// window's top-left corner.
#pragma once

#include "platform/user/window_record.h"

namespace win::user {

enum class FrameKind { None, Thin, Dialog, Thick };

struct FrameLayout {
    FrameKind kind = FrameKind::None;
    int border = 0;  // thickness of the frame on each side
    bool hasCaption = false;
    RECT caption;  // the caption band, boxes included
    RECT systemBox;
    RECT minimizeBox;
    RECT maximizeBox;
    RECT menuBar;
    RECT verticalBar;
    RECT horizontalBar;
    RECT sizeBox;  // the corner between two scroll bars
    RECT client;
};

FrameKind FrameKindOf(DWORD style, DWORD exStyle);
int FrameThickness(FrameKind kind);
bool HasCaption(DWORD style);
// Lays out a window of the given size with its current style, menu and scroll bars.
FrameLayout ComputeFrameLayout(const Window& w, int width, int height);

}  // namespace win::user
