/*
 * Keeps the device contexts in a handle table and lets callers create, change, query and release
 * them. A context draws either on a surface handed in by its creator or, for a memory DC, on the
 * bitmap selected into it, and SelectObject moves target and clip along with that bitmap. Selected
 * objects carry a selection count, raised on creation and selection and lowered on replacement and
 * release, so the two sides must stay paired. The clip is kept in target coordinates, and
 * IntersectClipRect and GetClipBox convert by the origin.
 */
#include "platform/gdi/dc.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/base/handle_table.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/rect_math.h"
#include "platform/gdi/surface_dc.h"

namespace win::gdi {
namespace {

HandleTable<DeviceContext>& DCs() {
    return GdiSubsystem().dcs;
}

void Select(HGDIOBJ object) {
    if (GdiObject* o = FindObject(object))
        ++o->selections;
}

// Also frees a bitmap for selection into another memory DC, which SelectObject refuses while
// bitmapInMemoryDC is set. A handle whose object is gone is skipped.
void Deselect(HGDIOBJ object) {
    if (GdiObject* o = FindObject(object)) {
        --o->selections;
        if (o->kind == ObjectKind::Bitmap)
            o->bitmapInMemoryDC = false;
    }
}

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
    dc->pen = GetStockObject(BLACK_PEN);
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->font = GetStockObject(SYSTEM_FONT);
    Select(dc->pen);
    Select(dc->brush);
    Select(dc->font);
    // Only a memory DC gets a bitmap here. The others keep the target and clip their creator set
    // before the call.
    if (dc->memory) {
        dc->bitmap = StockBitmap();
        Select(dc->bitmap);
        GdiObject* b = FindObject(dc->bitmap);
        dc->target = &b->bitmap;
        dc->clip = {0, 0, b->bitmap.width, b->bitmap.height};
    }
    return MakeHandle<HDC>(DCs().add(std::move(dc)));
}

void ReleaseObjects(DeviceContext& dc) {
    Deselect(dc.pen);
    Deselect(dc.brush);
    Deselect(dc.font);
    if (dc.memory)
        Deselect(dc.bitmap);
}

// Falls back to the stock object when the handle no longer finds one, which is what lets PenOf and
// its siblings return a reference.
GdiObject& Selected(HGDIOBJ handle, int stock) {
    if (GdiObject* o = FindObject(handle))
        return *o;
    return *FindObject(GetStockObject(stock));
}

}  // namespace

DeviceContext* FindDC(HDC dc) {
    return DCs().find(HandleValue(dc));
}

RECT EffectiveClip(const DeviceContext& dc) {
    if (!dc.target)
        return {};
    // The stored clip may reach past the surface. A clip from 0 to 500 on a surface 320 wide ends
    // at 320.
    return Intersect(dc.clip, RECT{0, 0, dc.target->width, dc.target->height});
}

GdiObject& PenOf(const DeviceContext& dc) {
    return Selected(dc.pen, BLACK_PEN);
}
GdiObject& BrushOf(const DeviceContext& dc) {
    return Selected(dc.brush, WHITE_BRUSH);
}
GdiObject& SelectedFontObject(const DeviceContext& dc) {
    return Selected(dc.font, SYSTEM_FONT);
}

HDC CreateSurfaceDC(Surface* target, POINT origin, RECT clip) {
    auto dc = std::make_unique<DeviceContext>();
    dc->target = target;
    dc->origin = origin;
    dc->clip = clip;
    return AddDC(std::move(dc));
}

// Selected objects, colours and the current position survive the change. A memory DC is refused,
// since its target must stay the selected bitmap.
void RetargetSurfaceDC(HDC handle, Surface* target, POINT origin, RECT clip) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || dc->memory)
        return;
    dc->target = target;
    dc->origin = origin;
    dc->clip = clip;
}

void DestroySurfaceDC(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || dc->memory)
        return;
    // The counts are lowered first, while the entry that holds the handles still exists in the
    // table.
    ReleaseObjects(*dc);
    DCs().remove(HandleValue(handle));
}

bool IsDC(HDC dc) {
    return FindDC(dc) != nullptr;
}

}  // namespace win::gdi

namespace win {

using gdi::DeviceContext;
using gdi::FindDC;
using gdi::FindObject;
using gdi::GdiObject;
using gdi::ObjectKind;

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    // Must be set before AddDC, which decides by it whether to select the stock bitmap.
    dc->memory = true;
    return gdi::AddDC(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    gdi::ReleaseObjects(*dc);
    return gdi::DCs().remove(HandleValue(handle)) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = FindDC(handle);
    GdiObject* o = FindObject(object);
    if (!dc || !o)
        return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
        case ObjectKind::Pen:
            slot = &dc->pen;
            break;
        case ObjectKind::Brush:
            slot = &dc->brush;
            break;
        case ObjectKind::Font:
            slot = &dc->font;
            break;
        case ObjectKind::Bitmap:
            if (!dc->memory)
                return nullptr;
            // Tested before the next check, which would otherwise refuse the bitmap this DC
            // already holds.
            if (object == dc->bitmap)
                return object;
            // An ordinary bitmap can be in one memory DC at a time. The stock one is exempt
            // because every new memory DC starts with it.
            if (o->bitmapInMemoryDC && !o->stock)
                return nullptr;
            slot = &dc->bitmap;
            break;
    }
    HGDIOBJ previous = *slot;
    if (previous == object)
        return previous;
    gdi::Deselect(previous);
    *slot = object;
    gdi::Select(object);
    // Drawing follows the new bitmap, and the clip opens to its full size, so an earlier
    // IntersectClipRect is lost.
    if (o->kind == ObjectKind::Bitmap) {
        o->bitmapInMemoryDC = true;
        dc->target = &o->bitmap;
        dc->clip = {0, 0, o->bitmap.width, o->bitmap.height};
    }
    return previous;
}

int GetDeviceCaps(HDC, int index) {
    switch (index) {
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        default:
            return 0;
    }
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    // The mask keeps 24 bits, so a stored colour can never equal CLR_INVALID.
    return std::exchange(dc->bkColor, color & 0xFFFFFF);
}
COLORREF GetBkColor(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->bkColor : CLR_INVALID;
}
COLORREF SetTextColor(HDC handle, COLORREF color) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return CLR_INVALID;
    return std::exchange(dc->textColor, color & 0xFFFFFF);
}
COLORREF GetTextColor(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->textColor : CLR_INVALID;
}
int SetBkMode(HDC handle, int mode) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->bkMode, mode);
}
int GetBkMode(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->bkMode : 0;
}
// A return of 0 is also the value of TA_TOP | TA_LEFT, so it does not prove a failure.
UINT SetTextAlign(HDC handle, UINT align) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return 0;
    return std::exchange(dc->textAlign, align);
}
UINT GetTextAlign(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->textAlign : 0;
}
int SetROP2(HDC handle, int mode) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(dc->rop2, mode);
}
int GetROP2(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    return dc ? dc->rop2 : 0;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return ERROR;
    // With the origin at (10, 20) the logical rectangle (0, 0, 50, 50) becomes (10, 20, 60, 70).
    // Each call can only shrink the clip.
    RECT r = gdi::Offset(RECT{left, top, right, bottom}, dc->origin);
    dc->clip = gdi::Intersect(dc->clip, r);
    return gdi::IsEmpty(gdi::EffectiveClip(*dc)) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC handle, RECT* rect) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !rect)
        return ERROR;
    RECT clip = gdi::EffectiveClip(*dc);
    *rect = gdi::Offset(clip, POINT{-dc->origin.x, -dc->origin.y});
    return gdi::IsEmpty(clip) ? NULLREGION : SIMPLEREGION;
}

DWORD MoveTo(HDC handle, int x, int y) {
    POINT previous;
    if (!MoveToEx(handle, x, y, &previous))
        return 0;
    // Keeps the low 16 bits of each coordinate, x in the low word: (-1, 5) comes back as
    // 0x0005FFFF.
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->position;
    dc->position = {x, y};
    return TRUE;
}

DWORD GetCurrentPosition(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return 0;
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(dc->position.x), static_cast<WORD>(dc->position.y)));
}

}  // namespace win
