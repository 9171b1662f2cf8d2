// The icon and cursor table, DrawIcon and the icon releases.
#include <memory>

#include "platform/base/handle_table.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/icon_image.h"
#include "platform/gdi/raster.h"

namespace win::gdi {
namespace {

HandleTable<IconRecord>& Icons() {
    return GdiSubsystem().icons;
}

IconRecord* FindIcon(HICON icon) {
    return Icons().find(HandleValue(icon));
}

// Each call drops one load, and the record goes when the count reaches zero: an icon retained once
// has 2 loads, so the first release leaves 1 and the second frees it. A permanent icon reports
// success with its count untouched.
BOOL Release(HICON icon) {
    IconRecord* record = FindIcon(icon);
    if (!record)
        return FALSE;
    if (record->permanent)
        return TRUE;
    if (--record->loads <= 0)
        Icons().remove(HandleValue(icon));
    return TRUE;
}

}  // namespace

HICON CreateIconFromImage(IconImage image, bool permanent) {
    // DrawIcon indexes argb by width and height without checking it, so the sizes must agree here:
    // a 32x32 image needs exactly 1024 pixels.
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<std::size_t>(image.width) * image.height) {
        return nullptr;
    }
    auto record = std::make_unique<IconRecord>();
    record->image = std::move(image);
    record->permanent = permanent;
    return MakeHandle<HICON>(Icons().add(std::move(record)));
}

void DestroyPermanentIcon(HICON icon) {
    const IconRecord* record = FindIcon(icon);
    if (record && record->permanent)
        Icons().remove(HandleValue(icon));
}

bool RetainIcon(HICON icon) {
    IconRecord* record = FindIcon(icon);
    if (!record)
        return false;
    if (!record->permanent)
        ++record->loads;
    return true;
}

// The pointer leads into the table's own record, so it must not be kept past the icon's removal.
const IconImage* FindIconImage(HICON icon) {
    IconRecord* record = FindIcon(icon);
    return record ? &record->image : nullptr;
}

}  // namespace win::gdi

namespace win {

BOOL DrawIcon(HDC handle, int x, int y, HICON icon) {
    gdi::DeviceContext* dc = gdi::FindDC(handle);
    const gdi::IconImage* image = gdi::FindIconImage(icon);
    if (!dc || !image)
        return FALSE;
    int left = x + dc->origin.x, top = y + dc->origin.y;
    // Only pixels inside both the icon and the clip are visited. With left at -5 and a clip
    // starting at 0, each row reads from source column 5.
    RECT area = gdi::Intersect(RECT{left, top, left + image->width, top + image->height},
                               gdi::EffectiveClip(*dc));
    for (int ty = area.top; ty < area.bottom; ++ty) {
        const std::uint32_t* src = &image->argb[static_cast<std::size_t>(ty - top) * image->width];
        std::uint32_t* row = &dc->target->at(0, ty);
        for (int tx = area.left; tx < area.right; ++tx) {
            std::uint32_t p = src[tx - left];
            // Alpha is a threshold, not a blend: 0x80 paints the pixel opaque, 0x7F leaves the
            // target as it was.
            if ((p >> 24) >= 0x80)
                row[tx] = p & 0xFFFFFF;
        }
    }
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    return gdi::Release(icon);
}

BOOL DestroyCursor(HCURSOR cursor) {
    return gdi::Release(reinterpret_cast<HICON>(cursor));
}

}  // namespace win
