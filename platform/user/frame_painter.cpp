/*
 * Paints the parts of a window outside its client area. PaintDirtyFrames walks the visible windows
 * down from the desktop and calls PaintFrame for those marked dirty. PaintFrame computes the
 * layout, takes a window DC, paints border, caption, menu bar and scroll bars in turn, and
 * releases the DC. Coordinates are relative to the window's corner, which is the origin of that
 * DC, so layout rectangles are used unchanged.
 */
#include "platform/user/frame_painter.h"

#include "platform/gdi/gdi.h"
#include "platform/user/core_state.h"
#include "platform/user/device_contexts.h"
#include "platform/user/drawing_primitives.h"
#include "platform/user/frame_layout.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

bool isActiveLook(const Window* w) {
    return Core().active == w->handle;
}

void paintBorder(HDC dc, const FrameLayout& f, RECT whole, bool active) {
    if (f.kind == FrameKind::None)
        return;
    FrameWithSysColor(dc, whole, COLOR_WINDOWFRAME);
    if (f.kind == FrameKind::Thin)
        return;
    int fill = f.kind == FrameKind::Thick ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                          : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    RECT band = whole;
    InflateRect(&band, -1, -1);
    // One-pixel rings are painted from the outside in. With a border of 4, the outer line is
    // already drawn, the loop fills two rings, and the line after it closes the inner edge.
    for (int i = 1; i < f.border - 1; ++i) {
        FrameWithSysColor(dc, band, fill);
        InflateRect(&band, -1, -1);
    }
    FrameWithSysColor(dc, band, COLOR_WINDOWFRAME);
    if (f.kind != FrameKind::Thick)
        return;
    // The notches that mark where the corner sizing zones begin.
    int notch = GetSystemMetrics(SM_CYCAPTION) + f.border;
    // Each corner gets two marks, one across each side, as long as the border is thick. With a
    // border of 4 and a caption metric of 19, notch is 23 and the first mark is {0, 23, 4, 24}.
    // They come last because they cross the filled band.
    RECT marks[] = {
        {whole.left, whole.top + notch, whole.left + f.border, whole.top + notch + 1},
        {whole.right - f.border, whole.top + notch, whole.right, whole.top + notch + 1},
        {whole.left, whole.bottom - notch - 1, whole.left + f.border, whole.bottom - notch},
        {whole.right - f.border, whole.bottom - notch - 1, whole.right, whole.bottom - notch},
        {whole.left + notch, whole.top, whole.left + notch + 1, whole.top + f.border},
        {whole.right - notch - 1, whole.top, whole.right - notch, whole.top + f.border},
        {whole.left + notch, whole.bottom - f.border, whole.left + notch + 1, whole.bottom},
        {whole.right - notch - 1, whole.bottom - f.border, whole.right - notch, whole.bottom},
    };
    for (const RECT& m : marks)
        FillWithSysColor(dc, m, COLOR_WINDOWFRAME);
}

void paintSystemBox(HDC dc, const RECT& box) {
    FillWithSysColor(dc, box, COLOR_BTNFACE);
    RECT edge{box.right - 1, box.top, box.right, box.bottom};
    FillWithSysColor(dc, edge, COLOR_WINDOWFRAME);
    int midY = (box.top + box.bottom) / 2;
    // The bar is three pixels high, so its frame leaves a single highlighted row inside. For a box
    // {0, 0, 18, 18} it is {3, 7, 13, 10}. The shadow, one pixel down and right, is painted first
    // so that only its lower and right edges show.
    RECT bar{box.left + 3, midY - 2, box.right - 5, midY + 1};
    RECT shadow = bar;
    OffsetRect(&shadow, 1, 1);
    FillWithSysColor(dc, shadow, COLOR_BTNSHADOW);
    FillWithSysColor(dc, bar, COLOR_BTNHIGHLIGHT);
    FrameWithSysColor(dc, bar, COLOR_WINDOWFRAME);
}

void paintSizeBox(HDC dc, const RECT& box, bool pushed, bool restore, bool minimize) {
    // The leftmost column is a dividing line, and the button face begins one pixel after it.
    RECT edge{box.left, box.top, box.left + 1, box.bottom};
    FillWithSysColor(dc, edge, COLOR_WINDOWFRAME);
    RECT face{box.left + 1, box.top, box.right, box.bottom};
    DrawButtonFace(dc, face, pushed);
    // Moving the face rectangle after the face is drawn shifts only the arrow, which gives the
    // pressed look.
    if (pushed)
        OffsetRect(&face, 1, 1);
    if (restore) {
        // A maximised window shows two smaller arrows, one in each half of the face.
        RECT upper = face;
        upper.bottom = (face.top + face.bottom) / 2;
        RECT lower = face;
        lower.top = upper.bottom;
        DrawArrowGlyph(dc, upper, Arrow::Up, 4, COLOR_BTNTEXT);
        DrawArrowGlyph(dc, lower, Arrow::Down, 4, COLOR_BTNTEXT);
    } else {
        DrawArrowGlyph(dc, face, minimize ? Arrow::Down : Arrow::Up, 5, COLOR_BTNTEXT);
    }
}

void paintCaption(Window* w, HDC dc, const FrameLayout& f) {
    bool active = isActiveLook(w);
    FillWithSysColor(dc, f.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // This line fills the row that the layout leaves free between the caption and whatever
    // follows.
    RECT line{f.caption.left, f.caption.bottom, f.caption.right, f.caption.bottom + 1};
    FillWithSysColor(dc, line, COLOR_WINDOWFRAME);
    RECT textArea = f.caption;
    // An empty rectangle means the window lacks that box. Each box present narrows the text area;
    // maximise is handled before minimise because minimise lies further left and must set the
    // final right edge.
    if (!IsRectEmpty(&f.systemBox)) {
        paintSystemBox(dc, f.systemBox);
        textArea.left = f.systemBox.right;
    }
    const CoreState& core = Core();
    // A box is drawn pushed only if the press belongs to this window, since the pressed state is
    // shared by all windows.
    bool held = core.pressedBoxWindow == w->handle;
    if (!IsRectEmpty(&f.maximizeBox)) {
        paintSizeBox(dc, f.maximizeBox, held && core.pressedBox == HTMAXBUTTON,
                     (w->style & WS_MAXIMIZE) != 0, false);
        textArea.right = f.maximizeBox.left;
    }
    if (!IsRectEmpty(&f.minimizeBox)) {
        paintSizeBox(dc, f.minimizeBox, held && core.pressedBox == HTMINBUTTON, false, true);
        textArea.right = f.minimizeBox.left;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand in the
    // title as it is.
    DrawText(dc, w->text.c_str(), static_cast<int>(w->text.size()), &textArea,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paintMenuBar(Window* w, HDC dc, const FrameLayout& f) {
    if (IsRectEmpty(&f.menuBar))
        return;
    const MenuBarHooks& hooks = GetMenuBarHooks();
    // Without a paint hook the bar is still filled, so old pixels do not show through.
    if (hooks.paintBar != nullptr) {
        hooks.paintBar(w->handle, w->menu, dc, f.menuBar);
    } else {
        FillWithSysColor(dc, f.menuBar, COLOR_MENU);
    }
}

void paintTree(Window* w) {
    // A hidden window ends the walk for its whole subtree, and the dirty flags below it stay set
    // for a later pass.
    if ((w->style & WS_VISIBLE) == 0)
        return;
    if (w->frameDirty)
        PaintFrame(w);
    for (HWND h : w->children) {
        if (Window* c = FindWindowRecord(h))
            paintTree(c);
    }
}

}  // namespace

void PaintFrame(Window* w) {
    // The flag is cleared before the early returns, so a window with nothing to paint is not
    // visited again until it is marked anew.
    w->frameDirty = false;
    if (IsMinimized(w))
        return;
    FrameLayout f = ComputeFrameLayout(*w, Width(w->rect), Height(w->rect));
    bool hasScrollBars = w->vertical.shown || w->horizontal.shown;
    // Leaving here avoids acquiring a DC, which would mark the screen as changed.
    if (f.kind == FrameKind::None && !f.hasCaption && IsRectEmpty(&f.menuBar) && !hasScrollBars) {
        return;
    }
    HDC dc = AcquireWindowDC(w);
    if (dc == nullptr)
        return;
    RECT whole{0, 0, Width(w->rect), Height(w->rect)};
    paintBorder(dc, f, whole, isActiveLook(w));
    if (f.hasCaption)
        paintCaption(w, dc, f);
    paintMenuBar(w, dc, f);
    PaintScrollBars(w, dc);
    // A window DC is always leased, so each one acquired must be released here or its lease would
    // remain in the list.
    ReleaseAcquiredDC(dc);
}

void PaintDirtyFrames() {
    for (HWND h : Desktop()->children) {
        if (Window* top = FindWindowRecord(h))
            paintTree(top);
    }
}

}  // namespace win::user
