// The integer factor by which the host window magnifies the desktop, so the
// program stays readable on high-density displays and pixels stay sharp,
// and the desktop size the first host window gets.
#pragma once

namespace win::presenter {

struct ScaleInputs {
    float dpi = 0;           // the display's diagonal DPI, 0 when unknown
    int pixelsPerPoint = 1;  // drawable pixels per window unit (HiDPI-aware hosts)
    int overrideFactor = 0;  // TUNNELIX_SCALE, 0 when unset or invalid
    int desktopFactor = 0;   // the desktop session's own factor (GDK_SCALE), 0 when unset
};

inline constexpr int kMaxScale = 8;

int ChooseScale(const ScaleInputs& in);

// TUNNELIX_SCALE (or GDK_SCALE) as a factor: 1..kMaxScale, anything else 0.
int ParseScaleOverride(const char* text);

struct DesktopSize {
    int width = 0;
    int height = 0;
};

// The wanted desktop, shrunk so that scaled it fits the usable display area
// (0 when unknown: no limit).
DesktopSize FitDesktop(DesktopSize wanted, int scale, int displayWidth, int displayHeight);

}  // namespace win::presenter
