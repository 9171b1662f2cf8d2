// ChooseFont: the layer's font dialog, built from its own controls
// (font_dialog_template.cpp) in the manner of the file dialogs.
//
// It lists the face names the layer can render (every installed family and
// the classic names such as "MS Sans Serif", "Helv", "Courier" and "Times New
// Roman"), the styles Regular, Italic, Bold and Bold Italic, and sizes in
// points (8 to 72, or any whole number from 1 to 999 typed into the size
// field), with a sample drawn in the chosen font. With CF_EFFECTS it also
// offers strike-out, underline and one of the sixteen standard colours.
//
// With CF_INITTOLOGFONTSTRUCT the dialog starts from *lpLogFont (a face not
// installed is listed too, so it survives the dialog); otherwise from
// "MS Sans Serif", Regular, 8 points. OK writes lfHeight (the negative pixel
// height of the size at 96 dpi), lfWidth 0, lfWeight (400 or 700), lfItalic,
// lfFaceName and, with CF_EFFECTS, lfUnderline, lfStrikeOut and rgbColors;
// iPointSize receives the size in tenths of a point. The other LOGFONT
// members are kept. Cancel returns FALSE and leaves the record alone, with
// CommDlgExtendedError() 0.
//
// The dialog is centred over its owner and is found by automation as
// template FORMATDLGORD31.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"

namespace win {

struct CHOOSEFONT {
    DWORD lStructSize = sizeof(CHOOSEFONT);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;  // the device the font is for; kept for callers, the screen is used
    LOGFONT* lpLogFont = nullptr;
    int iPointSize = 0;  // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    HINSTANCE hInstance = nullptr;
};

inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_EFFECTS = 0x00000100;

// The dialog's template number and its controls' ids.
inline constexpr int FORMATDLGORD31 = 1543;
inline constexpr int cfFaces = 0x0460;      // lst1: face names
inline constexpr int cfStyles = 0x0461;     // lst2: styles
inline constexpr int cfSizes = 0x0462;      // lst3: sizes in points
inline constexpr int cfSizeField = 0x0482;  // edt3: the size typed
inline constexpr int cfStrikeOut = 0x0410;  // chx1
inline constexpr int cfUnderline = 0x0411;  // chx2
inline constexpr int cfColours = 0x0473;    // cmb4
inline constexpr int cfSample = 0x0444;     // stc5

BOOL ChooseFont(CHOOSEFONT* record);

}  // namespace win
