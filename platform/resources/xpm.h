// XPM images: the reviewable text form of the program's icons, cursors and
// bitmaps. The C array form is read (the strings in order, comments
// skipped), with the 'c' colour of each entry ('m', 'g' or 'g4' when
// there is none): None, #RGB, #RRGGBB, #RRRRGGGGBBBB or one of the sixteen
// VGA colour names. The values line may carry a hotspot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win::res {

struct XpmImage {
    int width = 0;
    int height = 0;
    bool hasHotspot = false;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;  // 0xFFRRGGBB, or 0 where the colour is None
};

struct XpmError {
    int line = 0;
    std::string message;
};

bool ParseXpm(std::string_view text, XpmImage* image, XpmError* error);

// Icons and cursors keep to the 16 colours of the VGA palette; returns the
// first colour outside it in *offending (0x00RRGGBB).
bool UsesOnlyVgaColors(const XpmImage& image, std::uint32_t* offending);

}  // namespace win::res
