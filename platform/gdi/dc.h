// Device contexts: where drawing goes (a surface, an origin and a clip) and
// the attributes and objects that shape it.
#pragma once

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace win::gdi {

struct DeviceContext {
    Surface* target = nullptr;
    POINT origin;
    RECT clip;  // target coordinates, before intersecting with the surface
    bool memory = false;

    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;  // memory DCs only

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_TOP | TA_LEFT;
    int rop2 = R2_COPYPEN;
    POINT position;
};

DeviceContext* FindDC(HDC dc);

// The clip in target coordinates, cut to the surface; empty when there is
// nothing to draw on.
RECT EffectiveClip(const DeviceContext& dc);

// The selected objects, always valid (a DC always holds one of each kind).
GdiObject& PenOf(const DeviceContext& dc);
GdiObject& BrushOf(const DeviceContext& dc);
GdiObject& SelectedFontObject(const DeviceContext& dc);

}  // namespace win::gdi
