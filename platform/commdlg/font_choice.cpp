/*
 * Holds the fixed tables behind the font dialog's lists and turns a LOGFONT, a colour or typed
 * text into the values those lists use. The tables are handed out as spans, and the two index
 * functions give positions in them, so a list box filled in table order can use its selection as
 * an index. Sizes are whole points, converted to pixels and back by rounded integer arithmetic.
 */
#include "platform/commdlg/font_choice.h"

#include <charconv>

namespace win::commdlg {

namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The four rows cover every mix of bold and italic, so the search in StyleIndexOf finds a row for
// any font.
constexpr FontStyle kStyles[] = {
    {"Regular", false, false},
    {"Italic", false, true},
    {"Bold", true, false},
    {"Bold Italic", true, true},
};

// Black must stay first, because ColourIndexOf answers 0 for a colour that is not in the table.
constexpr NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

}  // namespace

std::span<const int> OfferedPointSizes() {
    return kSizes;
}

std::span<const FontStyle> FontStyles() {
    return kStyles;
}

std::span<const NamedColour> StandardColours() {
    return kColours;
}

std::size_t StyleIndexOf(const LOGFONT& font) {
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const bool italic = font.lfItalic != 0;
    for (std::size_t i = 0; i < std::size(kStyles); ++i) {
        if (kStyles[i].bold == bold && kStyles[i].italic == italic)
            return i;
    }
    return 0;
}

std::size_t ColourIndexOf(COLORREF colour) {
    for (std::size_t i = 0; i < std::size(kColours); ++i) {
        if (kColours[i].colour == colour)
            return i;
    }
    return 0;
}

int PixelHeightOf(int points) {
    // Adding half the divisor rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11.
    // PointsOf(11) gives (792 + 48) / 96 = 8 again.
    return (points * kScreenDpi + kPointsPerInch / 2) / kPointsPerInch;
}

int PointsOf(int characterPixels) {
    return (characterPixels * kPointsPerInch + kScreenDpi / 2) / kScreenDpi;
}

std::optional<int> ParsePointSize(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int points = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
    // The number must reach the end of the text, so "12pt" and "10.5" are refused. Overflow comes
    // back as an error, and "-3" parses but is below 1.
    if (error != std::errc() || end != text.data() + text.size() || points < 1 ||
        points > kMaxPointSize) {
        return std::nullopt;
    }
    return points;
}

}  // namespace win::commdlg
