/*
 * Turns a screen point into window coordinates and names the frame part beneath it with an HT
 * code. The order of the tests decides between overlapping parts: client area first, then the
 * sizing border, the caption with its boxes, the menu bar, the scroll bars and the size box. The
 * rectangles come from ComputeFrameLayout, and what none of them claims counts as HTBORDER.
 */
#include "platform/user/nc_hit_test.h"

#include "platform/user/frame_layout.h"
#include "platform/user/window_geometry.h"

namespace win::user {
namespace {

// With a border of 4 and a caption height of 20, corner is 24: (10, 2) gives HTTOPLEFT, (30, 2)
// gives HTTOP, and (10, 10) touches no edge and gives HTNOWHERE.
LRESULT hitBorder(const FrameLayout& f, POINT p, int width, int height) {
    // The corners reach along the edges as far as a caption is high.
    int corner = GetSystemMetrics(SM_CYCAPTION) + f.border;
    bool left = p.x < f.border;
    bool right = p.x >= width - f.border;
    bool top = p.y < f.border;
    bool bottom = p.y >= height - f.border;
    bool nearLeft = p.x < corner;
    bool nearRight = p.x >= width - corner;
    bool nearTop = p.y < corner;
    bool nearBottom = p.y >= height - corner;
    // Corners go before plain edges, since a corner point also satisfies left, right, top or
    // bottom.
    if ((top && nearLeft) || (left && nearTop))
        return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop))
        return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom))
        return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom))
        return HTBOTTOMRIGHT;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    if (top)
        return HTTOP;
    if (bottom)
        return HTBOTTOM;
    return HTNOWHERE;
}

}  // namespace

LRESULT HitTestWindow(Window* w, POINT screen) {
    POINT origin = WindowScreenOrigin(w);
    POINT p{screen.x - origin.x, screen.y - origin.y};
    int width = Width(w->rect);
    int height = Height(w->rect);
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
        return HTNOWHERE;
    // An icon is dragged by any of its pixels.
    if (IsMinimized(w))
        return HTCAPTION;
    FrameLayout f = ComputeFrameLayout(*w, width, height);
    if (PtInRect(&f.client, p))
        return HTCLIENT;
    if (f.kind == FrameKind::Thick && (w->style & WS_MAXIMIZE) == 0) {
        LRESULT border = hitBorder(f, p, width, height);
        if (border != HTNOWHERE)
            return border;
    }
    // The boxes are tried before the caption, so a point lying in both counts as the box.
    if (f.hasCaption) {
        if (PtInRect(&f.systemBox, p))
            return HTSYSMENU;
        if (PtInRect(&f.minimizeBox, p))
            return HTMINBUTTON;
        if (PtInRect(&f.maximizeBox, p))
            return HTMAXBUTTON;
        if (PtInRect(&f.caption, p))
            return HTCAPTION;
    }
    if (PtInRect(&f.menuBar, p))
        return HTMENU;
    if (PtInRect(&f.verticalBar, p))
        return HTVSCROLL;
    if (PtInRect(&f.horizontalBar, p))
        return HTHSCROLL;
    if (PtInRect(&f.sizeBox, p)) {
        return (w->style & WS_THICKFRAME) != 0 ? HTBOTTOMRIGHT : HTNOWHERE;
    }
    return HTBORDER;
}

}  // namespace win::user
