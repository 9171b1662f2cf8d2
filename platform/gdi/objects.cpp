/*
 * Creates, looks up and deletes the pens, brushes, fonts and bitmaps behind GDI handles. The
 * builders fill in a GdiObject of one kind, AddObject moves it into the shared table, and later
 * calls reach it through FindObject, which gives null for a stale handle. The stock objects are
 * built together on the first request and kept until the state is reset. Fonts stay plain
 * descriptions until FontOf realizes them.
 */
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>

#include "platform/base/handle_table.h"
#include "platform/gdi/font_realizer.h"
#include "platform/gdi/gdi_state.h"

namespace win::gdi {
namespace {

HandleTable<GdiObject>& Objects() {
    return GdiSubsystem().objects;
}

std::unique_ptr<GdiObject> MakePen(int style, int width, COLORREF color) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Pen;
    o->pen.lopnStyle = static_cast<UINT>(style);
    // A negative width becomes 0, and the mask below keeps the low 24 bits of the colour:
    // 0x02FF8040 is stored as 0xFF8040.
    o->pen.lopnWidth.x = std::max(width, 0);
    o->pen.lopnColor = color & 0xFFFFFF;
    return o;
}

std::unique_ptr<GdiObject> MakeBrush(UINT style, COLORREF color) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Brush;
    o->brush.lbStyle = style;
    o->brush.lbColor = color & 0xFFFFFF;
    return o;
}

std::unique_ptr<GdiObject> MakeFont(const LOGFONT& font) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Font;
    o->font = font;
    // Ends the name whatever the caller left in the array. The strncpy calls in this file copy at
    // most LF_FACESIZE - 1 characters and add no terminator to a name that fills them.
    o->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return o;
}

std::unique_ptr<GdiObject> MakeStockFont(int height, int weight, BYTE pitchAndFamily,
                                         const char* face) {
    LOGFONT f;
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
    return MakeFont(f);
}

std::unique_ptr<GdiObject> MakeBitmap(int width, int height) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Bitmap;
    o->bitmap.resize(width, height, 0);
    return o;
}

// An index without a case gives null, which MakeStockObjects leaves as a null handle at that
// position.
std::unique_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
        case WHITE_BRUSH:
            return MakeBrush(BS_SOLID, RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return MakeBrush(BS_SOLID, RGB(192, 192, 192));
        case GRAY_BRUSH:
            return MakeBrush(BS_SOLID, RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return MakeBrush(BS_SOLID, RGB(64, 64, 64));
        case BLACK_BRUSH:
            return MakeBrush(BS_SOLID, RGB(0, 0, 0));
        case NULL_BRUSH:
            return MakeBrush(BS_NULL, 0);
        case WHITE_PEN:
            return MakePen(PS_SOLID, 1, RGB(255, 255, 255));
        case BLACK_PEN:
            return MakePen(PS_SOLID, 1, RGB(0, 0, 0));
        case NULL_PEN:
            return MakePen(PS_NULL, 1, 0);
        case OEM_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            return MakeStockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
        case ANSI_FIXED_FONT:
            return MakeStockFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
        case ANSI_VAR_FONT:
            return MakeStockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            return MakeStockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        default:
            return nullptr;
    }
}

StockObjects MakeStockObjects() {
    StockObjects t;
    for (int i = 0; i < kStockCount; ++i) {
        if (auto o = MakeStock(i)) {
            // The flag makes DeleteObject report success yet keep the object, since every caller
            // shares the one handle.
            o->stock = true;
            t.objects[i] = AddObject(std::move(o));
        }
    }
    auto b = MakeBitmap(1, 1);
    b->stock = true;
    t.bitmap = AddObject(std::move(b));
    return t;
}

const StockObjects& Stock() {
    std::optional<StockObjects>& stock = GdiSubsystem().stock;
    // ResetGdiState empties this optional after clearing the object table, so the next request
    // builds a new set rather than handing out stale handles.
    if (!stock)
        stock = MakeStockObjects();
    return *stock;
}

}  // namespace

GdiObject* FindObject(HGDIOBJ handle) {
    return Objects().find(HandleValue(handle));
}

// Takes ownership; a full table yields a null handle, and the object is freed.
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object) {
    return MakeHandle<HGDIOBJ>(Objects().add(std::move(object)));
}

HBITMAP StockBitmap() {
    return Stock().bitmap;
}

const RealizedFont& FontOf(GdiObject& font) {
    // The result is kept in the object, so later calls cost only this test. The caller must pass a
    // font, as the kind is not checked here, and keep the object alive while using the reference.
    if (!font.realized)
        font.realized = RealizeFont(font.font);
    return *font.realized;
}

HBITMAP CreateBitmapFromSurface(Surface pixels) {
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Bitmap;
    o->bitmap = std::move(pixels);
    return AddObject(std::move(o));
}

const Surface* FindBitmapSurface(HBITMAP bitmap) {
    GdiObject* o = FindObject(bitmap);
    // A live handle of another kind gives null, just like a stale one. The surface belongs to the
    // object, so the pointer dies with the bitmap.
    return o && o->kind == ObjectKind::Bitmap ? &o->bitmap : nullptr;
}

}  // namespace win::gdi

namespace win {

using gdi::AddObject;
using gdi::FindObject;
using gdi::GdiObject;
using gdi::ObjectKind;

HGDIOBJ GetStockObject(int object) {
    if (object < 0 || object >= gdi::kStockCount)
        return nullptr;
    return gdi::Stock().objects[object];
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        style = PS_SOLID;
    return AddObject(gdi::MakePen(style, width, color));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddObject(gdi::MakeBrush(BS_SOLID, color));
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return nullptr;
    return AddObject(gdi::MakeFont(*font));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
    LOGFONT f;
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    f.lfOrientation = orientation;
    f.lfWeight = weight;
    f.lfItalic = italic;
    f.lfUnderline = underline;
    f.lfStrikeOut = strikeOut;
    f.lfCharSet = charSet;
    f.lfOutPrecision = outPrecision;
    f.lfClipPrecision = clipPrecision;
    f.lfQuality = quality;
    f.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(f.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&f);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // An empty size gets the shared 1x1 stock bitmap instead of null; deleting it later succeeds
    // and changes nothing.
    if (width <= 0 || height <= 0)
        return gdi::StockBitmap();
    // Guards the multiplication below and keeps one bitmap under 1 GiB.
    if (static_cast<long long>(width) * height > (1LL << 28))
        return nullptr;
    return AddObject(gdi::MakeBitmap(width, height));
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = FindObject(object);
    if (!o)
        return FALSE;
    // Stock is tested before selections, so deleting a stock object succeeds even while a device
    // context holds it. An ordinary object still selected is refused, since removing it would
    // leave that context with a dead handle.
    if (o->stock)
        return TRUE;
    if (o->selections > 0)
        return FALSE;
    return gdi::Objects().remove(HandleValue(object)) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
    GdiObject* o = FindObject(object);
    if (!o || size <= 0)
        return 0;
    // Copies as much as fits and returns that count: a size of 4 gets the first 4 bytes of a
    // LOGPEN. With a null buffer nothing is written, but the count is still capped by size.
    auto copy = [&](const auto& value) {
        int n = std::min(size, static_cast<int>(sizeof(value)));
        if (buffer)
            std::memcpy(buffer, &value, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
        case ObjectKind::Pen:
            return copy(o->pen);
        case ObjectKind::Brush:
            return copy(o->brush);
        case ObjectKind::Font:
            return copy(o->font);
        case ObjectKind::Bitmap: {
            // A bitmap is described, its pixels are not copied. Rows take 4 bytes a pixel, so a
            // width of 10 gives a bmWidthBytes of 40.
            BITMAP b;
            b.bmWidth = o->bitmap.width;
            b.bmHeight = o->bitmap.height;
            b.bmWidthBytes = o->bitmap.width * 4;
            return copy(b);
        }
    }
    return 0;
}

}  // namespace win
