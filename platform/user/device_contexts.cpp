/*
 * Hands out device contexts that draw into a top-level window's surface, and takes them back.
 * Acquire calls work out an origin and a visible clip, then place() either retargets the
 * persistent DC of an own-DC or class-DC window or creates a fresh one and records it as a lease.
 * Release destroys only leased DCs, so callers may release any DC they were given. ForgetWindowDCs
 * must run while the window's record, class and handle are still usable.
 */
#include "platform/user/device_contexts.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/surface_dc.h"
#include "platform/user/class_table.h"
#include "platform/user/core_state.h"
#include "platform/user/user_state.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_table.h"

namespace win::user {
namespace {

std::vector<DCLease>& leases() {
    return UserSubsystem().leases;
}

Surface& emptySurface() {
    return UserSubsystem().nowhere;
}

Surface* targetOf(Window* w) {
    if (w == Desktop())
        return &Core().screen;
    Window* top = TopLevelOf(w);
    return top != nullptr ? &top->surface : &emptySurface();
}

// CS_OWNDC wins when a class has both styles, and place() stores a new DC by the same precedence.
HDC persistentDCFor(Window* w) {
    UINT style = w->windowClass != nullptr ? w->windowClass->info.style : 0;
    if ((style & CS_OWNDC) != 0)
        return w->ownDC;
    if ((style & CS_CLASSDC) != 0)
        return w->windowClass->classDC;
    return nullptr;
}

HDC place(Window* w, POINT origin, RECT clip, bool persistentAllowed) {
    Surface* target = targetOf(w);
    UINT style = w->windowClass != nullptr ? w->windowClass->info.style : 0;
    if (persistentAllowed && (style & (CS_OWNDC | CS_CLASSDC)) != 0) {
        HDC dc = persistentDCFor(w);
        if (dc == nullptr) {
            dc = gdi::CreateSurfaceDC(target, origin, clip);
            if ((style & CS_OWNDC) != 0) {
                w->ownDC = dc;
            } else {
                w->windowClass->classDC = dc;
            }
        } else {
            // The DC survives between acquisitions, so target, origin and clip are set again each
            // time. With a class DC this also moves it away from whichever window of the class
            // used it last.
            gdi::RetargetSurfaceDC(dc, target, origin, clip);
        }
        return dc;
    }
    HDC dc = gdi::CreateSurfaceDC(target, origin, clip);
    if (dc != nullptr) {
        Window* top = TopLevelOf(w);
        leases().push_back({dc, top != nullptr ? top->handle : nullptr});
    }
    return dc;
}

}  // namespace

HDC AcquireClientDC(Window* w, const RECT* clip) {
    POINT origin = ClientOriginInTop(w);
    RECT visible = VisibleClientInTop(w);
    if (clip != nullptr) {
        RECT limit = *clip;
        // The clip arrives in client coordinates, while the visible area is relative to the
        // top-level window. With origin (10, 30), a clip of {0, 0, 50, 20} becomes {10, 30, 60,
        // 50}.
        OffsetRect(&limit, origin.x, origin.y);
        if (!IntersectRect(&visible, &visible, &limit))
            visible = {};
    }
    MarkScreenChanged();
    return place(w, origin, visible, true);
}

HDC AcquireWindowDC(Window* w) {
    MarkScreenChanged();
    // The window DC is always a separate one, so frame drawing never
    // disturbs what the program selected into its own or class DC.
    return place(w, WindowOriginInTop(w), VisibleWindowInTop(w), false);
}

void ReleaseAcquiredDC(HDC dc) {
    auto& list = leases();
    auto it = std::find_if(list.begin(), list.end(), [dc](const DCLease& l) { return l.dc == dc; });
    // Own and class DCs have no lease, so releasing one leaves it alive with its selected objects.
    if (it == list.end())
        return;
    list.erase(it);
    gdi::DestroySurfaceDC(dc);
    MarkScreenChanged();
}

void ForgetWindowDCs(Window* w) {
    if (w->ownDC != nullptr) {
        gdi::DestroySurfaceDC(w->ownDC);
        w->ownDC = nullptr;
    }
    // Other windows may share the class DC, so it is detached rather than destroyed; the next
    // client acquisition points it at a surface again.
    if (w->windowClass != nullptr && w->windowClass->classDC != nullptr) {
        gdi::RetargetSurfaceDC(w->windowClass->classDC, &emptySurface(), {0, 0}, {});
    }
    // Leases record the top-level window, whose surface outlives a child, so a child's leases can
    // stay as they are.
    if (!IsTopLevel(w))
        return;
    for (DCLease& l : leases()) {
        if (l.top == w->handle) {
            gdi::RetargetSurfaceDC(l.dc, &emptySurface(), {0, 0}, {});
            // The lease stays listed, so a later release still finds and destroys the DC.
            l.top = nullptr;
        }
    }
}

}  // namespace win::user
