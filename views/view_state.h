// The views' process-wide state (directory view and status bar): one
// instance, reset by tests.
#pragma once

#include <cstdint>

#include "gopher/fixed_string.h"
#include "platform/base/types.h"

struct GopherItem;

struct ViewState {
    // ---- Selection -------------------------------------------------------
    int SelectionShown = 0;
    // Counted from the first visible row; 32-bit like every listing index.
    std::int32_t SelectedRow = 0;
    GopherItem* CurrentItem = nullptr;
    int CtrlDown = 0;
    win::DWORD HelpContext = 0;
    // Where the focus frame was last drawn.
    win::RECT FocusRect{};

    // ---- Layout values of the last paint of a page with items -------------
    int MarkerX = 0;
    int TypeIconX = 0;
    int RowHeight = 0;
    int TopMargin = 0;
    int ListBottom = 0;
    // Whole rows that fit; 0 when the whole list fits.
    std::int32_t PageRows = 0;
    int AveCharWidth = 0;
    // Widest display string of the last paint, in characters.
    int LongestText = 0;
    int ScrollBarShown = 0;
    // A fine wheel's turn short of a whole row.
    int WheelRest = 0;

    // ---- Status bar --------------------------------------------------------
    FixedString<40> StatusText;
    win::WORD StatusId = 0;
    win::DWORD StatusValue = 0;
    // Top-left corners of the buttons, recomputed by every paint of the bar.
    win::POINT BackButton{};
    win::POINT DescriptorButton{};
    // The string StatusText begins with, and its length: a running count
    // reloads nothing.
    win::WORD StatusLoadedId = 0;
    std::size_t StatusLoadedLength = 0;
    // The text box for the bar width and font it was measured with.
    win::RECT StatusTextBox{};
    int StatusTextBoxWidth = -1;
    win::HFONT StatusTextBoxFont = nullptr;
    // The bar invalidated (with erasing) the text box or more since its last
    // paint; that paint shows whatever text is set last.
    int StatusPaintPending = 0;

    // ---- Where the last walk of the current list ended ----------------------
    // Each is valid only while its list is the current items; a new list
    // replaces them all (views::AdoptList).
    const GopherItem* CursorList = nullptr;
    GopherItem* CursorItem = nullptr;
    std::int32_t CursorIndex = 0;
    const GopherItem* CountedList = nullptr;
    std::int32_t CountedLength = 0;
    GopherItem* LastItem = nullptr;
};

inline ViewState View;
