/*
 * Clips fills and single pixels to the device context before touching its surface, so callers may
 * pass coordinates that lie outside it. Small brush handle values that stand for system colours
 * are turned into colour indices here too.
 */
#include "platform/gdi/raster.h"

#include <algorithm>

#include "platform/base/handle_table.h"

namespace win::gdi {

int SysColorIndexOfBrush(HBRUSH brush) {
    auto value = HandleValue(brush);
    // A value of 6 gives index 5. Zero gives -1, because the index is stored plus one.
    if (value >= 1 && value <= static_cast<std::uintptr_t>(kSysColorCount)) {
        return static_cast<int>(value) - 1;
    }
    return -1;
}

void FillTarget(DeviceContext& dc, RECT target, std::uint32_t pixel, int rop2) {
    RECT r = Intersect(target, EffectiveClip(dc));
    if (IsEmpty(r))
        return;
    Surface& s = *dc.target;
    for (int y = r.top; y < r.bottom; ++y) {
        std::uint32_t* row = &s.at(r.left, y);
        int n = r.right - r.left;
        if (rop2 == R2_COPYPEN) {
            std::fill(row, row + n, pixel);
        } else {
            for (int i = 0; i < n; ++i)
                row[i] = ApplyRop2(rop2, pixel, row[i]);
        }
    }
}

void PlotTarget(DeviceContext& dc, int x, int y, std::uint32_t pixel, int rop2) {
    RECT clip = EffectiveClip(dc);
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    std::uint32_t& d = dc.target->at(x, y);
    d = rop2 == R2_COPYPEN ? pixel : ApplyRop2(rop2, pixel, d);
}

}  // namespace win::gdi
