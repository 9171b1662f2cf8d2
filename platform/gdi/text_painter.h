// Drawing and measuring decoded text in a realized font: what TextOut,
// ExtTextOut and DrawText share.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/dc.h"
#include "platform/gdi/font_realizer.h"

namespace win::gdi {

const RealizedFont& SelectedFont(const DeviceContext& dc);

// Decodes into a buffer that is reused from call to call; valid until the
// next call.
const std::u32string& DecodeForDrawing(std::string_view bytes);

int MeasureRun(const RealizedFont& font, std::u32string_view text);

// Draws glyphs (and the font's underline or strike-out) with the pen at
// (x, baseline) in target coordinates, inside clip; dx gives per-character
// advances when not null. Returns the advance drawn.
int PaintRun(DeviceContext& dc, const RealizedFont& font, std::u32string_view text, int x,
             int baseline, std::uint32_t pixel, const RECT& clip, const int* dx);

// A horizontal line under one part of a run (mnemonic underlines).
void PaintUnderline(DeviceContext& dc, const RealizedFont& font, int x, int width, int baseline,
                    std::uint32_t pixel, const RECT& clip);

}  // namespace win::gdi
