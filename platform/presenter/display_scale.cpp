#include "platform/presenter/display_scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace win::presenter {

namespace {
constexpr float kBaseDpi = 96.0f;
// A display counts as double density from about 168 dpi: a 27-inch 4K
// monitor (163 dpi) still shows the desktop at its own size.
constexpr float kRoundingBias = 0.25f;
// Smaller than this the program's own windows no longer fit.
constexpr DesktopSize kSmallestDesktop{320, 240};
}  // namespace

int ChooseScale(const ScaleInputs& in) {
    if (in.overrideFactor > 0) {
        return std::min(in.overrideFactor, kMaxScale);
    }
    // X11 sessions often report 96 dpi on any screen and say how they scale
    // their own programs instead.
    int scale = std::max({1, in.pixelsPerPoint, in.desktopFactor});
    if (in.dpi > 0) {
        scale = std::max(scale, static_cast<int>(in.dpi / kBaseDpi + kRoundingBias));
    }
    return std::min(scale, kMaxScale);
}

int ParseScaleOverride(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* end = text + std::strlen(text);
    int value = 0;
    const auto [rest, error] = std::from_chars(text, end, value);
    if (error != std::errc() || rest != end || value < 1 || value > kMaxScale) {
        return 0;
    }
    return value;
}

DesktopSize FitDesktop(DesktopSize wanted, int scale, int displayWidth, int displayHeight) {
    scale = std::max(1, scale);
    DesktopSize size = wanted;
    if (displayWidth > 0) {
        size.width = std::min(size.width, displayWidth / scale);
    }
    if (displayHeight > 0) {
        size.height = std::min(size.height, displayHeight / scale);
    }
    size.width = std::max(size.width, kSmallestDesktop.width);
    size.height = std::max(size.height, kSmallestDesktop.height);
    return size;
}

}  // namespace win::presenter
