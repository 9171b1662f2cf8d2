/*
 * Collects what has to be drawn again and turns it into WM_PAINT on demand. Each window carries
 * one update rectangle in client coordinates, an erase flag and a dirty mark for its frame; the
 * invalidating functions only add to these. TakePaintMessage searches the window tree and builds
 * the message from that state without clearing it, so the same window is found again until it is
 * validated, as BeginPaint does.
 */
#include "platform/user/paint_queue.h"

#include "platform/user/core_state.h"
#include "platform/user/frame_painter.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

// Areas merge into their bounding rectangle: {0,0,10,10} and {50,50,60,60} become {0,0,60,60}. The
// erase flag sticks, so a later call without erase does not withdraw it.
void addUpdate(Window* w, RECT r, bool erase) {
    RECT client = ClientRectOf(w);
    if (!IntersectRect(&r, &r, &client))
        return;
    if (w->hasUpdate) {
        UnionRect(&w->update, &w->update, &r);
    } else {
        w->update = r;
        w->hasUpdate = true;
    }
    if (erase)
        w->updateErase = true;
}

void invalidateChildren(Window* w, RECT r, bool erase) {
    for (HWND h : w->children) {
        Window* c = FindWindowRecord(h);
        if (c == nullptr || (c->style & WS_VISIBLE) == 0)
            continue;
        RECT inChild;
        if (!IntersectRect(&inChild, &r, &c->rect))
            continue;
        // Set before the clipping to the child's client area, since the overlap may touch nothing
        // but the frame.
        c->frameDirty = true;
        // From the parent's client coordinates to the child's: with the child at 20 and its client
        // area starting 3 further in, x 30 becomes 7.
        OffsetRect(&inChild, -c->rect.left - c->client.left, -c->rect.top - c->client.top);
        addUpdate(c, inChild, erase);
        invalidateChildren(c, inChild, erase);
    }
}

// A hidden window rules out its whole subtree. A parent is offered before its children, and one
// the filter rejects does not stop the search below it.
Window* findPaintable(Window* w, const MessageFilter& filter) {
    if ((w->style & WS_VISIBLE) == 0)
        return nullptr;
    if (w->hasUpdate) {
        MSG probe;
        probe.hwnd = w->handle;
        probe.message = WM_PAINT;
        if (filter.matches(probe))
            return w;
    }
    for (HWND h : w->children) {
        Window* c = FindWindowRecord(h);
        if (c == nullptr)
            continue;
        if (Window* found = findPaintable(c, filter))
            return found;
    }
    return nullptr;
}

// Unlike findPaintable this also counts dirty frames, which need drawing but produce no message.
bool anyPending(const Window* w) {
    if ((w->style & WS_VISIBLE) == 0)
        return false;
    if (w->hasUpdate || w->frameDirty)
        return true;
    for (HWND h : w->children) {
        const Window* c = FindWindowRecord(h);
        if (c != nullptr && anyPending(c))
            return true;
    }
    return false;
}

}  // namespace

void InvalidateClient(Window* w, const RECT* rect, bool erase) {
    RECT r = rect != nullptr ? *rect : ClientRectOf(w);
    addUpdate(w, r, erase);
    invalidateChildren(w, r, erase);
}

void InvalidateFrame(Window* w) {
    w->frameDirty = true;
    MarkScreenChanged();
}

void InvalidateAreaInParent(Window* w, RECT areaInParent) {
    Window* parent = FindWindowRecord(w->parent);
    if (parent == nullptr || parent == Desktop()) {
        MarkScreenChanged();
        return;
    }
    InvalidateClient(parent, &areaInParent, true);
}

bool TakePaintMessage(MSG* msg, const MessageFilter& filter) {
    PaintDirtyFrames();
    for (HWND h : Desktop()->children) {
        Window* top = FindWindowRecord(h);
        if (top == nullptr)
            continue;
        if (Window* w = findPaintable(top, filter)) {
            *msg = {};
            msg->hwnd = w->handle;
            msg->message = WM_PAINT;
            msg->time = GetTickCount();
            msg->pt = Core().cursor;
            return true;
        }
    }
    return false;
}

bool HasPendingPaint() {
    for (HWND h : Desktop()->children) {
        const Window* top = FindWindowRecord(h);
        if (top != nullptr && anyPending(top))
            return true;
    }
    return false;
}

}  // namespace win::user
