/*
 * Turns a font request into a FreeType face at a pixel size, with metrics and with glyph bitmaps
 * made on demand. RealizeFont looks for a living font with the same request before building one.
 * The constructor picks the file, size and synthetic styles and then computes metrics, which may
 * already draw a glyph, so whatever rendering reads must be set first. Later, glyph() serves from
 * its cache or calls render, which chooses between the main face and a fallback and leaves the
 * drawing to renderFrom. Without a usable face, the metrics are estimates and the glyphs are
 * blank.
 */
#include "platform/gdi/font_realizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "platform/gdi/font_match.h"
#include "platform/gdi/gdi_state.h"

namespace win::gdi {
namespace {

// Requests larger than this are drawn at this size: glyph bitmaps of huge
// fonts would cost memory for nothing a window can show.
constexpr int kMaxPixelHeight = 512;
// The cell height of a request with height 0, that of the System font.
constexpr int kDefaultCellHeight = 16;
// Shear of a synthetic italic: about 12 degrees, in 16.16 fixed point.
constexpr FT_Fixed kItalicShear = 0x0366A;
// Faces tried for characters the matched face lacks, per realized font.
constexpr std::size_t kMaxFallbackFaces = 4;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            lib = nullptr;
        return lib;
    }();
    return library;
}

int Scale(long fontUnits, int pixels, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(fontUnits) * pixels / unitsPerEm));
}

struct VerticalMetrics {
    long ascent = 0;   // font units, positive
    long descent = 0;  // font units, positive
    long lineGap = 0;
};

// The cell comes from the OS/2 "Windows" metrics when the face has them, as
// the original rasterizer does; leading beyond that is the hhea line gap.
VerticalMetrics VerticalMetricsOf(FT_Face face) {
    VerticalMetrics m;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
    } else {
        m.ascent = face->ascender;
        m.descent = -face->descender;
    }
    if (hhea) {
        // The hhea descender is negative below the baseline, so subtracting adds it: 1854 + 434 +
        // 67 = 2355 against a cell of 2288 leaves a gap of 67.
        long hheaLine = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
        m.lineGap = std::max(0L, hheaLine - (m.ascent + m.descent));
    }
    return m;
}

// A negative height is the em size itself. A positive one is a whole cell and is converted: a cell
// of 16 with 2288 units of ascent and descent in a 2048-unit em gives 16 * 2048 / 2288 = 14.3, so
// 14 pixels.
int PixelHeightFor(const LOGFONT& request, const VerticalMetrics& v, int unitsPerEm) {
    int pixels;
    if (request.lfHeight < 0) {
        pixels = request.lfHeight < -kMaxPixelHeight ? kMaxPixelHeight : -request.lfHeight;
    } else {
        int cell = request.lfHeight == 0 ? kDefaultCellHeight
                                         : std::min(request.lfHeight, kMaxPixelHeight);
        long units = std::max(1L, v.ascent + v.descent);
        pixels = static_cast<int>(std::lround(static_cast<double>(cell) * unitsPerEm / units));
    }
    return std::clamp(pixels, 1, kMaxPixelHeight);
}

BYTE FamilyBits(const LOGFONT& request, bool fixedPitch) {
    if (fixedPitch)
        return FF_MODERN;
    BYTE family = request.lfPitchAndFamily & 0xF0;
    return family == FF_DONTCARE ? FF_SWISS : family;
}

}  // namespace

RealizedFont::RealizedFont(const LOGFONT& request) : request_(request) {
    FontFile file = MatchFont(request);
    int weight = EffectiveWeight(request);
    bool fixedPitch = file.fixedPitch;
    int pixelHeight =
        request.lfHeight < 0 ? std::min(-request.lfHeight, kMaxPixelHeight) : kDefaultCellHeight;
    if (!file.path.empty() && Library() &&
        FT_New_Face(Library(), file.path.c_str(), file.index, &face_) != 0) {
        face_ = nullptr;
    }
    if (face_) {
        VerticalMetrics v = VerticalMetricsOf(face_);
        pixelHeight = PixelHeightFor(request, v, face_->units_per_EM);
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelHeight));
        // Both styles are added in renderFrom, and just when the file lacks them, so a bold file
        // is not thickened twice.
        emboldenSynthetic_ = weight >= FW_SEMIBOLD && !file.bold;
        slantSynthetic_ = request.lfItalic && !file.italic;
        fixedPitch = fixedPitch || FT_IS_FIXED_WIDTH(face_);
    }
    fixedPitch_ = fixedPitch;
    pixelHeight_ = pixelHeight;
    // May render 'x' and even open a fallback for it, so the face size, style flags, fixedPitch_
    // and pixelHeight_ are set before this call.
    computeMetrics(pixelHeight, fixedPitch);
    metrics_.tmWeight = weight;
    if (face_ && request.lfWidth > 0 && metrics_.tmAveCharWidth > 0 &&
        request.lfWidth != metrics_.tmAveCharWidth) {
        // A requested average width stretches the glyphs horizontally.
        auto width = static_cast<FT_UInt>(std::clamp(
            pixelHeight * request.lfWidth / metrics_.tmAveCharWidth, 1, kMaxPixelHeight));
        FT_Set_Pixel_Sizes(face_, width, static_cast<FT_UInt>(pixelHeight));
        metrics_.tmAveCharWidth = request.lfWidth;
        // computeMetrics may have cached 'x' at the natural width, so glyphs drawn before the
        // stretch are dropped.
        std::fill(std::begin(latinReady_), std::end(latinReady_), false);
        others_.clear();
    }
}

RealizedFont::~RealizedFont() {
    for (auto& fallback : fallbacks_)
        FT_Done_Face(fallback.second);
    if (face_)
        FT_Done_Face(face_);
}

void RealizedFont::computeMetrics(int pixelHeight, bool fixedPitch) {
    TEXTMETRIC& m = metrics_;
    // Same formula as in renderFrom, so that the average width includes the thickening: 1 pixel at
    // height 24, 2 at 48.
    int bolden = emboldenSynthetic_ ? std::max(1, pixelHeight / 24) : 0;
    if (face_) {
        int upem = face_->units_per_EM;
        VerticalMetrics v = VerticalMetricsOf(face_);
        m.tmAscent = Scale(v.ascent, pixelHeight, upem);
        m.tmDescent = Scale(v.descent, pixelHeight, upem);
        m.tmExternalLeading = Scale(v.lineGap, pixelHeight, upem);
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
        if (os2 && os2->xAvgCharWidth > 0) {
            m.tmAveCharWidth = Scale(os2->xAvgCharWidth, pixelHeight, upem) + bolden;
        } else {
            m.tmAveCharWidth = advance(U'x');
        }
        m.tmMaxCharWidth = Scale(face_->max_advance_width, pixelHeight, upem) + bolden;
        underlineOffset_ = std::max(1, Scale(-face_->underline_position, pixelHeight, upem));
        lineThickness_ = std::max(1, Scale(face_->underline_thickness, pixelHeight, upem));
        strikeoutOffset_ = os2 && os2->yStrikeoutPosition > 0
                               ? -Scale(os2->yStrikeoutPosition, pixelHeight, upem)
                               : -std::max(1, m.tmAscent / 3);
    } else {
        m.tmAscent = pixelHeight * 4 / 5;
        m.tmDescent = pixelHeight - m.tmAscent;
        m.tmAveCharWidth = std::max(1, pixelHeight / 2);
        m.tmMaxCharWidth = pixelHeight;
    }
    // Fixed-pitch text needs the true advance, not a table average. Without a face, advance
    // returns the estimate set above, so that has to come first.
    if (fixedPitch)
        m.tmAveCharWidth = advance(U'x');
    m.tmAveCharWidth = std::max(1, m.tmAveCharWidth);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max(0, m.tmHeight - pixelHeight);
    m.tmItalic = request_.lfItalic ? 1 : 0;
    m.tmUnderlined = request_.lfUnderline ? 1 : 0;
    m.tmStruckOut = request_.lfStrikeOut ? 1 : 0;
    m.tmFirstChar = 0x20;
    m.tmLastChar = 0xFF;
    m.tmDefaultChar = 0x1F;
    m.tmBreakChar = 0x20;
    m.tmPitchAndFamily =
        static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | (fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                          FamilyBits(request_, fixedPitch));
    m.tmCharSet = ANSI_CHARSET;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
}

// The reference stays good for the life of the font: the array is fixed, and unordered_map does
// not move its elements when it grows.
const Glyph& RealizedFont::glyph(char32_t codePoint) const {
    if (codePoint < 256) {
        if (!latinReady_[codePoint]) {
            latin_[codePoint] = render(codePoint);
            latinReady_[codePoint] = true;
        }
        return latin_[codePoint];
    }
    auto it = others_.find(codePoint);
    if (it == others_.end())
        it = others_.emplace(codePoint, render(codePoint)).first;
    return it->second;
}

Glyph RealizedFont::render(char32_t codePoint) const {
    if (!face_) {
        Glyph g;
        g.advance = metrics_.tmAveCharWidth;
        return g;
    }
    FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    // Index 0 means the face lacks the character. Control codes skip the fallback search and take
    // the face's own glyph 0.
    if (index == 0 && codePoint >= 0x20) {
        if (FT_Face other = fallbackFor(codePoint)) {
            return renderFrom(other, FT_Get_Char_Index(other, codePoint));
        }
    }
    return renderFrom(face_, index);
}

FT_Face RealizedFont::fallbackFor(char32_t codePoint) const {
    for (const auto& fallback : fallbacks_) {
        if (FT_Get_Char_Index(fallback.second, codePoint) != 0)
            return fallback.second;
    }
    if (fallbacks_.size() >= kMaxFallbackFaces)
        return nullptr;
    FontFile file = MatchFallback(codePoint, fixedPitch_);
    if (file.path.empty())
        return nullptr;
    for (const auto& fallback : fallbacks_) {
        // The first loop found that the open faces lack this character, so their files are not
        // opened again.
        if (fallback.first == file.path)
            return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), file.path.c_str(), file.index, &face) != 0)
        return nullptr;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight_));
    // Kept even if the character turns out to be missing; the destructor frees it, and it counts
    // towards kMaxFallbackFaces.
    fallbacks_.emplace_back(file.path, face);
    return FT_Get_Char_Index(face, codePoint) != 0 ? face : nullptr;
}

Glyph RealizedFont::renderFrom(FT_Face face, FT_UInt index) const {
    Glyph g;
    // Embedded bitmaps are skipped so that the synthetic styles get an outline to work on.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        g.advance = metrics_.tmAveCharWidth;
        return g;
    }
    FT_GlyphSlot slot = face->glyph;
    int extra = 0;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (emboldenSynthetic_) {
            int strength = std::max(1, static_cast<int>(face->size->metrics.y_ppem) / 24);
            FT_Outline_EmboldenXY(&slot->outline, strength * 64, 0);
            extra = strength;
        }
        if (slantSynthetic_) {
            // Moves each point right by about 0.21 of its height: 12 pixels above the baseline
            // shift by about 2.6.
            FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    // The advance is in 1/64 pixel and rounds to the nearest: 467 (7.3 pixels) gives 7, 490 (7.7)
    // gives 8. It is set before rendering, so a glyph that fails to render still moves the pen.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6) + extra;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    int pitch = std::abs(bitmap.pitch);
    for (int row = 0; row < g.height; ++row) {
        // A row may be padded beyond its width, and a negative pitch is read as bottom row first,
        // so rows are copied one by one, top first. The copy is needed because the next load
        // reuses the slot.
        const unsigned char* src = bitmap.pitch >= 0 ? bitmap.buffer + row * pitch
                                                     : bitmap.buffer + (g.height - 1 - row) * pitch;
        std::memcpy(&g.coverage[static_cast<std::size_t>(row) * g.width], src,
                    static_cast<std::size_t>(g.width));
    }
    return g;
}

std::shared_ptr<RealizedFont> RealizeFont(const LOGFONT& request) {
    LOGFONT key = request;
    std::size_t faceLength = strnlen(key.lfFaceName, LF_FACESIZE - 1);
    // The raw bytes become the cache key, so leftovers behind the name's NUL would make equal
    // requests differ. The length is capped at 31, so the name ends in a NUL even if the request's
    // did not.
    std::memset(key.lfFaceName + faceLength, 0, LF_FACESIZE - faceLength);
    std::map<std::string, std::weak_ptr<RealizedFont>>& cache = GdiSubsystem().realizedFonts;
    std::string bytes(reinterpret_cast<const char*>(&key), sizeof key);
    // The cache holds weak pointers: a font lives as long as its users, and an expired entry is
    // filled again below.
    if (auto live = cache[bytes].lock())
        return live;
    auto font = std::make_shared<RealizedFont>(key);
    cache[bytes] = font;
    return font;
}

}  // namespace win::gdi
