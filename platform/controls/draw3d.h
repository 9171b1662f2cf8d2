// The classic three-dimensional look: raised and sunken edges in the button
// face, highlight and shadow colours, and the button, check box and radio
// button shapes drawn from them.
#pragma once

#include "platform/base/types.h"

namespace win::controls {

// A colour of the classic scheme as a brush FillRect understands.
HBRUSH SysColorBrush(int colorIndex);

// A one-pixel frame, light on the top and left, dark on the bottom and right.
void DrawEdge(HDC dc, const RECT& r, int topLeftColor, int bottomRightColor);

// A push button's outline and face; returns the face rectangle.
RECT DrawPushButtonFrame(HDC dc, const RECT& r, bool pushed, bool isDefault);

// A 13 x 13 check box at (x, y): sunken square, white inside, a tick when checked
// (checked 2: the grey third state).
void DrawCheckBoxMark(HDC dc, int x, int y, UINT checked, bool pushed, bool enabled);
// A 12 x 12 radio button circle at (x, y), a dot when checked.
void DrawRadioMark(HDC dc, int x, int y, bool checked, bool pushed, bool enabled);

// The etched frame of a group box, with room left at the top for its caption.
void DrawGroupFrame(HDC dc, const RECT& r, int textHeight);

inline constexpr int kCheckMarkSize = 13;

}  // namespace win::controls
