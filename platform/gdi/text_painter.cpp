/*
 * Measures and paints runs of decoded text on a device context's surface. PaintRun walks a pen
 * along the baseline, blends each glyph's coverage into the pixels, then adds underline and
 * strikeout across the whole run. Clipping is settled once per call, and the glyph and line
 * painters write directly within the rectangle they are given, so it must lie inside the surface.
 */
#include "platform/gdi/text_painter.h"

#include "platform/gdi/raster.h"
#include "platform/gdi/text_decode.h"

namespace win::gdi {
namespace {

// dst + (src - dst) * alpha / 255 on all three channels at once: red and
// blue share one word, each lane's sum stays below 65536.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t alpha) {
    std::uint32_t inverse = 255 - alpha;
    // A lane reaches at most 255 * 255 = 65025, so blue cannot carry into red.
    std::uint32_t rb = (src & 0xFF00FF) * alpha + (dst & 0xFF00FF) * inverse;
    std::uint32_t g = (src & 0x00FF00) * alpha + (dst & 0x00FF00) * inverse;
    // Divides each lane by 255 without a division: 65025 + 1 + 254 is 65280, and shifting by 8
    // gives exactly 255.
    rb = ((rb + 0x010001 + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + 0x000100 + ((g >> 8) & 0xFFFF00)) >> 8) & 0x00FF00;
    return rb | g;
}

void PaintGlyph(Surface& target, const Glyph& g, int penX, int baseline, std::uint32_t pixel,
                const RECT& clip) {
    int left = penX + g.left, top = baseline - g.top;
    RECT area = Intersect(RECT{left, top, left + g.width, top + g.height}, clip);
    for (int y = area.top; y < area.bottom; ++y) {
        // Offsets count from the glyph's unclipped corner, so a glyph cut at the left or top
        // starts at the right coverage byte.
        const std::uint8_t* cover = &g.coverage[static_cast<std::size_t>(y - top) * g.width];
        std::uint32_t* row = &target.at(0, y);
        for (int x = area.left; x < area.right; ++x) {
            unsigned a = cover[x - left];
            if (a == 0)
                continue;
            // Full coverage stores the colour directly, which skips the blend for the inside of
            // strokes.
            row[x] = a == 255 ? pixel : Blend(row[x], pixel, a);
        }
    }
}

void PaintLine(DeviceContext& dc, int x, int width, int y, int thickness, std::uint32_t pixel,
               const RECT& clip) {
    RECT line = Intersect(RECT{x, y, x + width, y + thickness}, clip);
    if (IsEmpty(line))
        return;
    for (int row = line.top; row < line.bottom; ++row) {
        std::uint32_t* p = &dc.target->at(0, row);
        for (int col = line.left; col < line.right; ++col)
            p[col] = pixel;
    }
}

}  // namespace

const RealizedFont& SelectedFont(const DeviceContext& dc) {
    return FontOf(SelectedFontObject(dc));
}

const std::u32string& DecodeForDrawing(std::string_view bytes) {
    // One buffer serves all calls to save allocations. Each call overwrites the previous result,
    // so a caller cannot hold two decoded runs at once.
    static std::u32string buffer;
    DecodeText(bytes, &buffer);
    return buffer;
}

int MeasureRun(const RealizedFont& font, std::u32string_view text) {
    int width = 0;
    for (char32_t c : text)
        width += font.advance(c);
    return width;
}

int PaintRun(DeviceContext& dc, const RealizedFont& font, std::u32string_view text, int x,
             int baseline, std::uint32_t pixel, const RECT& clip, const int* dx) {
    // Narrowing to the DC's own clip here is what keeps the painters below on the surface,
    // whatever clip the caller passes.
    RECT area = Intersect(clip, EffectiveClip(dc));
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = font.glyph(text[i]);
        // With nothing visible the loop still runs, because the return value is the full width of
        // the run.
        if (!IsEmpty(area))
            PaintGlyph(*dc.target, g, pen, baseline, pixel, area);
        // When given, dx replaces the font's advances and must hold one entry per character of
        // text, not per byte.
        pen += dx ? dx[i] : g.advance;
    }
    int width = pen - x;
    if (!IsEmpty(area)) {
        const TEXTMETRIC& m = font.metrics();
        if (m.tmUnderlined) {
            PaintLine(dc, x, width, baseline + font.underlineOffset(), font.lineThickness(), pixel,
                      area);
        }
        if (m.tmStruckOut) {
            PaintLine(dc, x, width, baseline + font.strikeoutOffset(), font.lineThickness(), pixel,
                      area);
        }
    }
    return width;
}

void PaintUnderline(DeviceContext& dc, const RealizedFont& font, int x, int width, int baseline,
                    std::uint32_t pixel, const RECT& clip) {
    // PaintLine checks only the rectangle it receives, so the DC's clip has to be applied here as
    // well.
    PaintLine(dc, x, width, baseline + font.underlineOffset(), font.lineThickness(), pixel,
              Intersect(clip, EffectiveClip(dc)));
}

}  // namespace win::gdi
