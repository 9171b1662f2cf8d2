// Bitmaps made from pixels, for the resource loader (LoadBitmap) and for
// code that needs to read a bitmap back.
#pragma once

#include "platform/base/surface.h"
#include "platform/base/types.h"

namespace win::gdi {

// A new bitmap holding the surface's pixels; NULL when the table is full.
HBITMAP CreateBitmapFromSurface(Surface pixels);
// The pixels of a live bitmap, or nullptr.
const Surface* FindBitmapSurface(HBITMAP bitmap);

}  // namespace win::gdi
