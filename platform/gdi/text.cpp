// TextOut, ExtTextOut and the text measuring calls.
#include <algorithm>
#include <cstring>

#include "platform/gdi/raster.h"
#include "platform/gdi/text_painter.h"

namespace win {
namespace {

using gdi::DeviceContext;
using gdi::FindDC;

std::string_view Bytes(LPCSTR text, int count) {
    // A null pointer or a count of zero or less reads as empty text, which also keeps the cast
    // below from turning a negative count into a huge size.
    if (!text || count <= 0)
        return {};
    return {text, static_cast<std::size_t>(count)};
}

// Where the cell's top-left corner falls for the alignment, in logical units.
POINT CellOrigin(const DeviceContext& dc, int x, int y, int width, const TEXTMETRIC& m) {
    // TA_CENTER (6) includes the bit of TA_RIGHT (2), so it serves as the mask and the values must
    // be compared whole. TA_BASELINE (24) and TA_BOTTOM (8) work the same way below.
    UINT horizontal = dc.textAlign & TA_CENTER;
    if (horizontal == TA_RIGHT)
        x -= width;
    if (horizontal == TA_CENTER)
        x -= width / 2;
    UINT vertical = dc.textAlign & TA_BASELINE;
    if (vertical == TA_BOTTOM)
        y -= m.tmHeight;
    if (vertical == TA_BASELINE)
        y -= m.tmAscent;
    return {x, y};
}

int AdvanceSum(const int* dx, std::size_t n) {
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += dx[i];
    return sum;
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
    // A negative count becomes 0 here, as the unsigned parameter would otherwise make it enormous.
    return ExtTextOut(dc, x, y, 0, nullptr, text, count > 0 ? static_cast<UINT>(count) : 0,
                      nullptr);
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx) {
    DeviceContext* dc = FindDC(handle);
    if (!dc)
        return FALSE;
    const gdi::RealizedFont& font = gdi::SelectedFont(*dc);
    const TEXTMETRIC& m = font.metrics();
    // This refers to the buffer that DecodeForDrawing shares between calls, so nothing may decode
    // other text before PaintRun is done with it.
    const std::u32string& decoded =
        gdi::DecodeForDrawing(Bytes(text, static_cast<int>(std::min<UINT>(count, 1u << 30))));
    // Advances are given per byte; a UTF-8 run has fewer characters than bytes.
    if (dx && decoded.size() != count)
        dx = nullptr;
    // The width must come from the same advances that PaintRun uses, or the alignment and
    // background box would not match the glyphs.
    int width = dx ? AdvanceSum(dx, decoded.size()) : gdi::MeasureRun(font, decoded);
    bool updateCP = dc->textAlign & TA_UPDATECP;
    if (updateCP) {
        // With TA_UPDATECP the caller's x and y are ignored. The position is logical, like the
        // arguments it replaces.
        x = dc->position.x;
        y = dc->position.y;
    }
    POINT cell = CellOrigin(*dc, x, y, width, m);
    RECT clip = gdi::EffectiveClip(*dc);
    if (rect && (options & ETO_CLIPPED))
        clip = gdi::Intersect(clip, gdi::ToTarget(*dc, *rect));
    std::uint32_t background = gdi::ToPixel(dc->bkColor);
    if (rect && (options & ETO_OPAQUE)) {
        gdi::FillTarget(*dc, gdi::Intersect(gdi::ToTarget(*dc, *rect), clip), background,
                        R2_COPYPEN);
    }
    // Backgrounds go down before the glyphs, which blend their edges with what is already on the
    // surface.
    if (dc->bkMode == OPAQUE) {
        RECT box{cell.x, cell.y, cell.x + width, cell.y + m.tmHeight};
        gdi::FillTarget(*dc, gdi::Intersect(gdi::ToTarget(*dc, box), clip), background, R2_COPYPEN);
    }
    // Cell coordinates are logical up to this point; the origin is added here, and the ascent
    // moves from the cell's top to the baseline.
    gdi::PaintRun(*dc, font, decoded, cell.x + dc->origin.x, cell.y + m.tmAscent + dc->origin.y,
                  gdi::ToPixel(dc->textColor), clip, dx);
    if (updateCP) {
        UINT horizontal = dc->textAlign & TA_CENTER;
        // Left-aligned text moves the position to its end and right-aligned text to its start;
        // centred text leaves it alone. The y position does not change.
        if (horizontal == TA_LEFT)
            dc->position.x = x + width;
        if (horizontal == TA_RIGHT)
            dc->position.x = x - width;
    }
    return TRUE;
}

BOOL GetTextExtentPoint(HDC handle, LPCSTR text, int count, SIZE* size) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !size)
        return FALSE;
    const gdi::RealizedFont& font = gdi::SelectedFont(*dc);
    // Uses the same decoding and measuring as ExtTextOut without dx, so the result matches the
    // drawn width.
    size->cx = gdi::MeasureRun(font, gdi::DecodeForDrawing(Bytes(text, count)));
    size->cy = font.metrics().tmHeight;
    return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
    SIZE size;
    if (!GetTextExtentPoint(dc, text, count, &size))
        return 0;
    // Width in the low word, height in the high word. Each keeps only 16 bits, so a width of 65546
    // comes back as 10.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !metrics)
        return FALSE;
    *metrics = gdi::SelectedFont(*dc).metrics();
    return TRUE;
}

int GetTextFace(HDC handle, int count, LPSTR faceName) {
    DeviceContext* dc = FindDC(handle);
    if (!dc || !faceName || count <= 0)
        return 0;
    const LOGFONT& f = gdi::SelectedFontObject(*dc).font;
    // The count includes the terminator, so a count of 1 stores an empty string and returns 0. The
    // strnlen bound covers a name that fills its array without a terminator.
    std::size_t n =
        std::min(strnlen(f.lfFaceName, LF_FACESIZE), static_cast<std::size_t>(count - 1));
    std::memcpy(faceName, f.lfFaceName, n);
    faceName[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace win
