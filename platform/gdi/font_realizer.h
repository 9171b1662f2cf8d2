// A font at one pixel size: its metrics and its glyphs, rendered by
// FreeType with hinting and cached, since text painting is a hot path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"

struct FT_FaceRec_;

namespace win::gdi {

struct Glyph {
    int advance = 0;  // pixels to the next pen position
    int left = 0;     // bitmap offset from the pen position
    int top = 0;      // bitmap rows above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, 0..255
};

class RealizedFont {
  public:
    RealizedFont(const LOGFONT& request);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const TEXTMETRIC& metrics() const { return metrics_; }
    const Glyph& glyph(char32_t codePoint) const;
    int advance(char32_t codePoint) const { return glyph(codePoint).advance; }

    // Offsets from the baseline, positive downwards.
    int underlineOffset() const { return underlineOffset_; }
    int strikeoutOffset() const { return strikeoutOffset_; }
    int lineThickness() const { return lineThickness_; }

  private:
    void computeMetrics(int pixelHeight, bool fixedPitch);
    Glyph render(char32_t codePoint) const;
    Glyph renderFrom(FT_FaceRec_* face, unsigned glyphIndex) const;
    // A face of the fallback fonts with the character, or nullptr.
    FT_FaceRec_* fallbackFor(char32_t codePoint) const;

    LOGFONT request_;
    FT_FaceRec_* face_ = nullptr;
    bool emboldenSynthetic_ = false;
    bool slantSynthetic_ = false;
    TEXTMETRIC metrics_;
    int underlineOffset_ = 1;
    int strikeoutOffset_ = -4;
    int lineThickness_ = 1;
    mutable Glyph latin_[256];
    mutable bool latinReady_[256] = {};
    mutable std::unordered_map<char32_t, Glyph> others_;
    bool fixedPitch_ = false;
    int pixelHeight_ = 0;
    mutable std::vector<std::pair<std::string, FT_FaceRec_*>> fallbacks_;
};

// Fonts with equal requests share one realization.
std::shared_ptr<RealizedFont> RealizeFont(const LOGFONT& request);

}  // namespace win::gdi
