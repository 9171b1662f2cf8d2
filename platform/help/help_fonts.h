// The fonts of the help text and the measurement of text in them on a
// device context.
#pragma once

#include <array>

#include "platform/base/types.h"
#include "platform/help/help_layout.h"

namespace win::help {

inline constexpr COLORREF kLinkColour = RGB(0, 0, 192);

class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    HFONT font(TextStyle style) const { return fonts_[static_cast<int>(style)]; }

  private:
    std::array<HFONT, 5> fonts_{};
};

// Keeps the DC's font as it found it.
class DcMeasure final : public TextMeasure {
  public:
    DcMeasure(HDC dc, const FontSet& fonts);
    ~DcMeasure() override;
    DcMeasure(const DcMeasure&) = delete;
    DcMeasure& operator=(const DcMeasure&) = delete;

    int width(TextStyle style, std::string_view text) const override;
    int lineHeight(TextStyle style) const override;

  private:
    void select(TextStyle style) const;

    HDC dc_;
    const FontSet& fonts_;
    HFONT original_;
    mutable std::array<int, 5> lineHeights_{};
};

}  // namespace win::help
