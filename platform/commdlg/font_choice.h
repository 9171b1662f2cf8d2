// What the font dialog's controls stand for, apart from the controls: the
// sizes it offers, the styles, the colours, and the conversions between
// points and the pixel heights of a LOGFONT at 96 dpi.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace win::commdlg {

struct FontStyle {
    const char* name;
    bool bold;
    bool italic;
};

struct NamedColour {
    const char* name;
    COLORREF colour;
};

std::span<const int> OfferedPointSizes();
std::span<const FontStyle> FontStyles();
std::span<const NamedColour> StandardColours();

// The style whose boldness and slant the font has (bold from FW_SEMIBOLD up).
std::size_t StyleIndexOf(const LOGFONT& font);
// The standard colour nearest to none: the colour's own index, or 0 (black).
std::size_t ColourIndexOf(COLORREF colour);

// Character height in pixels at 96 dpi for a size in points, and back.
int PixelHeightOf(int points);
int PointsOf(int characterPixels);

// A typed size: a whole number from 1 to 999, blanks around it allowed.
std::optional<int> ParsePointSize(std::string_view text);
inline constexpr int kMaxPointSize = 999;

}  // namespace win::commdlg
