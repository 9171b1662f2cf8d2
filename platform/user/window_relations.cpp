// Walking the window tree and finding windows.
#include <strings.h>

#include <algorithm>

#include "platform/user/class_table.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win {
namespace {

// The result points into the parent's record, so it holds only as long as that record lives.
const std::vector<HWND>* siblingsOf(const user::Window* w) {
    user::Window* parent = user::FindWindowRecord(w->parent);
    return parent != nullptr ? &parent->children : nullptr;
}

// Finds the innermost window under a screen point, starting from a window already known to contain
// it. Children are tried in creation order, so the earliest one wins where siblings overlap. If no
// child takes the point, w itself is the answer.
HWND deepestChildAt(user::Window* w, POINT screen) {
    for (HWND h : w->children) {
        user::Window* c = user::FindWindowRecord(h);
        if (c == nullptr || (c->style & WS_VISIBLE) == 0)
            continue;
        // Disabled controls let the press through to their parent.
        if ((c->style & WS_DISABLED) != 0)
            continue;
        // The child's rectangle is in its parent's client coordinates while the point is in screen
        // coordinates, so the test rectangle is rebuilt on the screen.
        POINT origin = user::WindowScreenOrigin(c);
        RECT r{origin.x, origin.y, origin.x + user::Width(c->rect),
               origin.y + user::Height(c->rect)};
        if (!PtInRect(&r, screen))
            continue;
        // A child that answers HTTRANSPARENT (a group box, a label) lets the
        // point through to the siblings under it, as on the original.
        if (SendMessage(h, WM_NCHITTEST, 0, MAKEPOINTLPARAM(screen.x, screen.y)) == HTTRANSPARENT)
            continue;
        POINT client = user::ClientScreenOrigin(c);
        RECT inner{client.x, client.y, client.x + user::Width(c->client),
                   client.y + user::Height(c->client)};
        // A point on the child's frame belongs to the child itself; its own children lie in its
        // client area and need no search.
        if (!PtInRect(&inner, screen))
            return h;
        return deepestChildAt(c, screen);
    }
    return w->handle;
}

}  // namespace

// The WS_CHILD style decides: a child reports its parent, any other window its owner. The desktop
// is thus not reported as the parent of an ordinary top-level window; without an owner the result
// is null.
HWND GetParent(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || w == user::Desktop())
        return nullptr;
    if ((w->style & WS_CHILD) != 0)
        return w->parent;
    return w->owner;
}

// A window is not its own child, so equal windows are ruled out separately.
BOOL IsChild(HWND parent, HWND hwnd) {
    user::Window* p = user::FindWindowRecord(parent);
    user::Window* w = user::FindWindowRecord(hwnd);
    return p != nullptr && w != nullptr && w != p && user::IsDescendant(p, w) ? TRUE : FALSE;
}

// Siblings follow the parent's list, so GW_HWNDNEXT means the next lower window for top-level
// windows and the next created one for children.
HWND GetWindow(HWND hwnd, UINT relation) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr)
        return nullptr;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    // The stored owner handle may outlive its window, so it is returned only while a record for it
    // exists.
    if (relation == GW_OWNER)
        return user::FindWindowRecord(w->owner) ? w->owner : nullptr;
    const std::vector<HWND>* siblings = siblingsOf(w);
    if (siblings == nullptr || siblings->empty())
        return nullptr;
    // The search may end without a match, which is why the next and previous cases test for end()
    // before stepping.
    auto at = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings->front();
        case GW_HWNDLAST:
            return siblings->back();
        case GW_HWNDNEXT:
            return at == siblings->end() || at + 1 == siblings->end() ? nullptr : *(at + 1);
        case GW_HWNDPREV:
            return at == siblings->begin() || at == siblings->end() ? nullptr : *(at - 1);
        default:
            return nullptr;
    }
}

// Searches from the topmost window down and returns the first match. A null argument matches
// anything; the class name ignores case, while the title must match exactly.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
    for (HWND h : user::Desktop()->children) {
        user::Window* w = user::FindWindowRecord(h);
        if (w == nullptr)
            continue;
        if (className != nullptr && (w->windowClass == nullptr ||
                                     strcasecmp(w->windowClass->name.c_str(), className) != 0)) {
            continue;
        }
        if (windowName != nullptr && w->text != windowName)
            continue;
        return h;
    }
    return nullptr;
}

HWND WindowFromPoint(POINT screen) {
    for (HWND h : user::Desktop()->children) {
        user::Window* w = user::FindWindowRecord(h);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0)
            continue;
        // A top-level rectangle is already in screen coordinates, so it can be tested directly.
        if (!PtInRect(&w->rect, screen))
            continue;
        // An icon answers as a whole: its children keep their rectangles while it is minimised and
        // must not catch the point.
        if (user::IsMinimized(w))
            return h;
        POINT client = user::ClientScreenOrigin(w);
        RECT inner{client.x, client.y, client.x + user::Width(w->client),
                   client.y + user::Height(w->client)};
        if (!PtInRect(&inner, screen))
            return h;
        return deepestChildAt(w, screen);
    }
    return nullptr;
}

// Looks at direct children only and, unlike WindowFromPoint, counts hidden and disabled ones and
// sends no hit-test message. A point outside the client area gives null; one inside that no child
// covers gives the parent.
HWND ChildWindowFromPoint(HWND parent, POINT client) {
    user::Window* p = user::FindWindowRecord(parent);
    if (p == nullptr)
        return nullptr;
    RECT inner = user::ClientRectOf(p);
    if (!PtInRect(&inner, client))
        return nullptr;
    for (HWND h : p->children) {
        user::Window* c = user::FindWindowRecord(h);
        if (c != nullptr && PtInRect(&c->rect, client))
            return h;
    }
    return parent;
}

// Zero stands for an unknown handle or a window without WS_CHILD, but it can also be a child's
// real id.
int GetDlgCtrlID(HWND hwnd) {
    user::Window* w = user::FindWindowRecord(hwnd);
    if (w == nullptr || (w->style & WS_CHILD) == 0)
        return 0;
    return static_cast<int>(w->id);
}

}  // namespace win
