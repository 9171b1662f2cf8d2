// Icons and cursors as pixel images, for the resource loader: it turns XPM
// art into an IconImage and asks for a handle.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/types.h"

namespace win::gdi {

struct IconImage {
    int width = 0;
    int height = 0;
    int hotX = 0;  // cursors only
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB; alpha 0 is transparent
};

// A new icon with one load counted; NULL when the table is full or the image
// is empty. Permanent icons (the standard ones) ignore DestroyIcon.
HICON CreateIconFromImage(IconImage image, bool permanent);
// Removes a permanent icon, for the reset of the loader that made it; other
// icons are left to their loads.
void DestroyPermanentIcon(HICON icon);
// Counts one more load of a live icon; false for a stale handle.
bool RetainIcon(HICON icon);
// The image of a live icon or cursor, or nullptr.
const IconImage* FindIconImage(HICON icon);

}  // namespace win::gdi
