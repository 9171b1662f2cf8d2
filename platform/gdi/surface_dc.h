// Device contexts on a window's backing surface, for the window core: it
// makes one for GetDC, BeginPaint and its own frame drawing.
#pragma once

#include "platform/base/surface.h"
#include "platform/base/types.h"

namespace win::gdi {

// Logical (0,0) maps to origin; output is clipped to clip and to the
// surface, both in the target's coordinates. A new DC has the stock
// SYSTEM_FONT, BLACK_PEN and WHITE_BRUSH, black text on a white background,
// OPAQUE, TA_TOP | TA_LEFT and R2_COPYPEN, with the position at (0,0).
HDC CreateSurfaceDC(Surface* target, POINT origin, RECT clip);
// Points an existing DC (a class or own DC) elsewhere; its selected objects
// and attributes stay, any IntersectClipRect is replaced by clip.
void RetargetSurfaceDC(HDC dc, Surface* target, POINT origin, RECT clip);
// Objects selected into the DC are not deleted.
void DestroySurfaceDC(HDC dc);

// Whether dc is a live device context.
bool IsDC(HDC dc);

}  // namespace win::gdi
