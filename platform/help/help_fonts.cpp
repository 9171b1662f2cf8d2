/*
 * Creates the fonts of the help text and measures text in them on a device context. DcMeasure
 * keeps a reference to the FontSet, which has to outlive it; its destructor selects the DC's first
 * font again, so that no font of the set is left selected there when the set deletes them.
 */
#include "platform/help/help_fonts.h"

#include <algorithm>
#include <climits>

#include "platform/gdi/gdi.h"

namespace win::help {
namespace {

struct FontSpec {
    // Negative, as CreateFont then takes it as the character height without internal leading.
    int height;
    int weight;
    bool underline;
    const char* face;
};

// In the order of TextStyle: Body, Heading, Link, Fixed, Title.
constexpr std::array<FontSpec, 5> kSpecs{{
    {-13, FW_NORMAL, false, "Arial"},
    {-14, FW_BOLD, false, "Arial"},
    {-13, FW_NORMAL, true, "Arial"},
    {-13, FW_NORMAL, false, "Courier New"},
    {-19, FW_BOLD, false, "Arial"},
}};

}  // namespace

FontSet::FontSet() {
    for (std::size_t i = 0; i < kSpecs.size(); ++i) {
        const FontSpec& s = kSpecs[i];
        fonts_[i] = CreateFont(s.height, 0, 0, 0, s.weight, FALSE, s.underline ? TRUE : FALSE,
                               FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, s.face);
    }
}

FontSet::~FontSet() {
    for (HFONT f : fonts_) {
        if (f != nullptr)
            DeleteObject(f);
    }
}

// Selecting the stock font here serves to get the DC's own font back as the return value.
DcMeasure::DcMeasure(HDC dc, const FontSet& fonts)
    : dc_(dc), fonts_(fonts), original_(SelectObject(dc, GetStockObject(ANSI_VAR_FONT))) {}

DcMeasure::~DcMeasure() {
    if (original_ != nullptr)
        SelectObject(dc_, original_);
}

void DcMeasure::select(TextStyle style) const {
    // A font the object table had no room for falls back to the stock one.
    HFONT font = fonts_.font(style);
    SelectObject(dc_, font != nullptr ? font : GetStockObject(ANSI_VAR_FONT));
}

int DcMeasure::width(TextStyle style, std::string_view text) const {
    select(style);
    SIZE size;
    // The count is an int, so longer text is measured up to INT_MAX bytes.
    const int count = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    return GetTextExtentPoint(dc_, text.data(), count, &size) ? size.cx : 0;
}

int DcMeasure::lineHeight(TextStyle style) const {
    int& cached = lineHeights_[static_cast<int>(style)];
    if (cached == 0) {
        select(style);
        TEXTMETRIC tm;
        GetTextMetrics(dc_, &tm);
        // At least 1, as 0 in the cache means not yet measured.
        cached = std::max(1, tm.tmHeight + tm.tmExternalLeading);
    }
    return cached;
}

}  // namespace win::help
