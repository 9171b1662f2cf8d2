/*
 * Splits a window's rectangle into frame, caption, menu bar, scroll bars and client area.
 * ComputeFrameLayout starts with the area inside the border and lets each part cut its strip from
 * what is left, so the order of the steps decides which part gets the corners. The remainder
 * becomes the client area. The style tests and the frame thickness are separate functions, so each
 * can be used without a full layout.
 */
#include "platform/user/frame_layout.h"

#include <algorithm>

#include "platform/user/window_geometry.h"

namespace win::user {

FrameKind FrameKindOf(DWORD style, DWORD exStyle) {
    // The sizing frame is tested first and so overrides the other styles.
    if ((style & WS_THICKFRAME) != 0)
        return FrameKind::Thick;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this comparison matches WS_DLGFRAME
    // without WS_BORDER. A captioned window with neither a sizing nor a modal frame falls through
    // to Thin.
    if ((exStyle & WS_EX_DLGMODALFRAME) != 0 || (style & WS_CAPTION) == WS_DLGFRAME) {
        return FrameKind::Dialog;
    }
    if ((style & WS_BORDER) != 0)
        return FrameKind::Thin;
    return FrameKind::None;
}

int FrameThickness(FrameKind kind) {
    switch (kind) {
        case FrameKind::Thick:
            return GetSystemMetrics(SM_CXFRAME);
        case FrameKind::Dialog:
            return GetSystemMetrics(SM_CXDLGFRAME) + 1;
        case FrameKind::Thin:
            return GetSystemMetrics(SM_CXBORDER);
        case FrameKind::None:
            return 0;
    }
    return 0;
}

bool HasCaption(DWORD style) {
    // Both bits must be set; a nonzero test would also accept a plain border.
    return (style & WS_CAPTION) == WS_CAPTION;
}

FrameLayout ComputeFrameLayout(const Window& w, int width, int height) {
    FrameLayout f;
    if (IsMinimized(&w)) {
        f.client = {0, 0, width, height};
        return f;
    }
    f.kind = FrameKindOf(w.style, w.exStyle);
    f.border = FrameThickness(f.kind);
    // The max calls keep the inner rectangle from turning inside out when the window is smaller
    // than its two borders.
    RECT inner{f.border, f.border, std::max(f.border, width - f.border),
               std::max(f.border, height - f.border)};

    f.hasCaption = HasCaption(w.style);
    if (f.hasCaption) {
        // The caption band and the line under it make SM_CYCAPTION together.
        int band = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
        f.caption = {inner.left, inner.top, inner.right, inner.top + band};
        int box = band;
        if ((w.style & WS_SYSMENU) != 0) {
            f.systemBox = {f.caption.left, f.caption.top, f.caption.left + box, f.caption.bottom};
        }
        // Boxes are as wide as the band is high and fill from the right. With a right edge of 196
        // and a band of 18, maximise takes 178 to 196 and minimise 160 to 178; without a maximise
        // box, minimise takes the corner.
        int right = f.caption.right;
        if ((w.style & WS_MAXIMIZEBOX) != 0 && (w.style & WS_CHILD) == 0) {
            f.maximizeBox = {right - box, f.caption.top, right, f.caption.bottom};
            right -= box;
        }
        if ((w.style & WS_MINIMIZEBOX) != 0 && (w.style & WS_CHILD) == 0) {
            f.minimizeBox = {right - box, f.caption.top, right, f.caption.bottom};
        }
        inner.top = std::min(inner.bottom, f.caption.bottom + GetSystemMetrics(SM_CYBORDER));
    }

    const MenuBarHooks& hooks = GetMenuBarHooks();
    if (w.menu != nullptr && (w.style & WS_CHILD) == 0 && hooks.barHeight != nullptr) {
        int bar = std::max(0, hooks.barHeight(w.menu, Width(inner)));
        // The bar height is held between zero and the space left, so a tall menu can use up the
        // client area but not make it negative.
        f.menuBar = {inner.left, inner.top, inner.right, std::min(inner.bottom, inner.top + bar)};
        inner.top = f.menuBar.bottom;
    }

    if (w.vertical.shown) {
        int bar = GetSystemMetrics(SM_CXVSCROLL);
        int left = std::max(inner.left, inner.right - bar);
        // With inner {4, 4, 196, 146} and bars 16 wide, this gives {180, 4, 196, 146} and moves
        // inner.right to 180. The horizontal bar then becomes {4, 130, 180, 146}, the size box
        // {180, 130, 196, 146} and the client {4, 4, 180, 130}.
        f.verticalBar = {left, inner.top, inner.right, inner.bottom};
        inner.right = left;
    }
    if (w.horizontal.shown) {
        int bar = GetSystemMetrics(SM_CYHSCROLL);
        int top = std::max(inner.top, inner.bottom - bar);
        f.horizontalBar = {inner.left, top, inner.right, inner.bottom};
        if (w.vertical.shown) {
            f.verticalBar.bottom = top;
            f.sizeBox = {inner.right, top, f.verticalBar.right, inner.bottom};
        }
        inner.bottom = top;
    }
    f.client = inner;
    // A bar's outline lies on the frame's inner line, as the classic look has it.
    if (f.border > 0) {
        // These shifts come after the client area is stored, so they overlap the frame line
        // without changing the client size.
        if (w.vertical.shown) {
            f.verticalBar.right += 1;
            f.verticalBar.top -= 1;
        }
        if (w.horizontal.shown) {
            f.horizontalBar.bottom += 1;
            f.horizontalBar.left -= 1;
        }
    }
    return f;
}

}  // namespace win::user
