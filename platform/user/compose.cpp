// The screen: the desktop and every visible top-level window's backing
// surface in z-order, bottom first, so uncovering a window costs a copy and
// no repaint. Minimised windows show their icon area with the title under it.
#include <algorithm>
#include <cstring>

#include "platform/base/host.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/core_state.h"
#include "platform/user/drawing_primitives.h"
#include "platform/user/frame_painter.h"
#include "platform/user/message_queue.h"
#include "platform/user/user_state.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// Copies a surface to the screen, clipped to the screen's edges and without blending. With x = -10
// and a source 100 wide, left is 0 and right 90, so each row copies 90 pixels from source column
// 10.
void blit(Surface& screen, const Surface& source, int x, int y) {
    int left = std::max(0, x);
    int top = std::max(0, y);
    int right = std::min(screen.width, x + source.width);
    int bottom = std::min(screen.height, y + source.height);
    // A negative width would become a huge byte count in memcpy. An empty height needs no test,
    // because the row loop then does not run.
    if (right <= left)
        return;
    for (int row = top; row < bottom; ++row) {
        std::memcpy(
            &screen.at(left, row),
            source.pixels.data() + static_cast<std::size_t>(row - y) * source.width + (left - x),
            static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    }
}

// Created on first use and then kept in the subsystem state, so callers must not delete it. The
// negative height asks for a character height of 11 rather than a cell height.
HFONT iconTitleFont() {
    HFONT& font = UserSubsystem().iconTitleFont;
    if (!font)
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    return font;
}

// An icon in the bottom row has room for fewer lines than a long title
// wraps into: it shows the whole lines that fit on the screen, never one cut
// through by the screen's edge.
int titleHeight(HDC dc, int wrappedHeight, int top) {
    // The title font must already be selected into dc, since the line height is read from it. With
    // lines of 13 and a room of 30, 30 / 13 * 13 = 26 allows two lines, and a title wrapped to 39
    // is cut to 26. At least one line is kept, even when the room is smaller.
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // At least 1, because it is used as a divisor.
    const int line = std::max(1, metrics.tmHeight);
    const int room = Desktop()->rect.bottom - top;
    return std::min(wrappedHeight, std::max(line, room / line * line));
}

void drawIconTitle(HDC dc, const Window* w) {
    if (w->text.empty())
        return;
    int spacing = GetSystemMetrics(SM_CXICONSPACING);
    int centre = (w->rect.left + w->rect.right) / 2;
    RECT area{centre - spacing / 2, w->rect.bottom + 2, centre + spacing / 2, w->rect.bottom + 40};
    HGDIOBJ old = SelectObject(dc, iconTitleFont());
    UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    // Measured in a copy, because DT_CALCRECT overwrites the rectangle it is given.
    RECT measured = area;
    DrawText(dc, w->text.c_str(), static_cast<int>(w->text.size()), &measured,
             format | DT_CALCRECT);
    int width = measured.right - measured.left;
    // Fits the box to the text with 2 pixels on each side. Rounding up on the right keeps odd
    // widths whole: width 41 around centre 100 gives 78 to 123, which is 41 + 4.
    RECT box{centre - width / 2 - 2, area.top, centre + (width + 1) / 2 + 2,
             area.top + titleHeight(dc, measured.bottom - measured.top, area.top)};
    bool active = Core().active == w->handle;
    FillWithSysColor(dc, box, active ? COLOR_ACTIVECAPTION : COLOR_BACKGROUND);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    RECT text = box;
    DrawText(dc, w->text.c_str(), static_cast<int>(w->text.size()), &text, format);
    // The font outlives this DC, so it is taken out again before the DC is destroyed.
    SelectObject(dc, old);
}

// A minimised window with a class icon shows that icon in place of its surface; one without shows
// whatever its surface holds. Both get the title.
void drawWindow(Surface& screen, HDC screenDC, const Window* w) {
    HICON classIcon = w->windowClass != nullptr ? w->windowClass->info.hIcon : nullptr;
    if (IsMinimized(w) && classIcon != nullptr) {
        DrawIcon(screenDC, w->rect.left, w->rect.top, classIcon);
    } else {
        blit(screen, w->surface, w->rect.left, w->rect.top);
    }
    if (IsMinimized(w))
        drawIconTitle(screenDC, w);
}

}  // namespace

void PresentIfChanged() {
    // When the backend is not ready the flag stays set, so the change is still shown by a later
    // call. ComposeScreen clears it.
    if (!Core().screenChanged || !host::CurrentBackend().readyForFrame())
        return;
    const Surface& screen = host::ComposeScreen();
    host::CurrentBackend().present(screen);
}

}  // namespace win::user

namespace win::host {

const Surface& ComposeScreen() {
    user::CoreState& core = user::Core();
    // Frames are painted into the window surfaces before these are copied. The flag is cleared
    // afterwards, so marks made by this painting do not ask for another frame.
    user::PaintDirtyFrames();
    core.screenChanged = false;
    Surface& screen = core.screen;
    const RECT& desktop = user::Desktop()->rect;
    // Resized before the DC is created, so the DC and its clip box match the new size.
    if (screen.width != desktop.right || screen.height != desktop.bottom) {
        screen.resize(desktop.right, desktop.bottom);
    }
    HDC dc = gdi::CreateSurfaceDC(&screen, {0, 0}, {0, 0, screen.width, screen.height});
    RECT all{0, 0, screen.width, screen.height};
    user::FillWithSysColor(dc, all, COLOR_BACKGROUND);
    const auto& order = user::Desktop()->children;
    // The children are listed topmost first; walking backwards lets nearer windows cover those
    // behind them.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const user::Window* w = user::FindWindowRecord(*it);
        if (w != nullptr && (w->style & WS_VISIBLE) != 0)
            user::drawWindow(screen, dc, w);
    }
    // Drawn last so that the dragged icon lies above the windows.
    if (core.dragIcon != nullptr)
        DrawIcon(dc, core.dragIconAt.x, core.dragIconAt.y, core.dragIcon);
    gdi::DestroySurfaceDC(dc);
    return screen;
}

}  // namespace win::host
