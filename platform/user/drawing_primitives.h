// Small drawing steps of the classic three-dimensional look, on GDI.
#pragma once

#include "platform/base/types.h"

namespace win::user {

enum class Arrow { Up, Down, Left, Right };

void FillWithSysColor(HDC dc, const RECT& r, int colorIndex);
void FrameWithSysColor(HDC dc, const RECT& r, int colorIndex);
// A raised button face (or a pushed one) filling r.
void DrawButtonFace(HDC dc, const RECT& r, bool pushed);
// A solid triangle pointing `direction`, centred in r, of the given height.
void DrawArrowGlyph(HDC dc, const RECT& r, Arrow direction, int size, int colorIndex);

}  // namespace win::user
