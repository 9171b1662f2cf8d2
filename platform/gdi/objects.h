// The GDI object table: pens, brushes, fonts and bitmaps behind HGDIOBJ.
#pragma once

#include <memory>

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"

namespace win::gdi {

class RealizedFont;

enum class ObjectKind { Pen, Brush, Font, Bitmap };

struct GdiObject {
    ObjectKind kind = ObjectKind::Pen;
    bool stock = false;
    int selections = 0;  // device contexts that hold it selected
    LOGPEN pen;
    LOGBRUSH brush;
    LOGFONT font;
    std::shared_ptr<RealizedFont> realized;  // made on first use
    Surface bitmap;
    bool bitmapInMemoryDC = false;  // a bitmap is selectable into one DC at a time
};

GdiObject* FindObject(HGDIOBJ handle);
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object);

// The 1x1 bitmap that a fresh memory DC holds.
HBITMAP StockBitmap();

// The font of a font object, realized on first use.
const RealizedFont& FontOf(GdiObject& font);

}  // namespace win::gdi
