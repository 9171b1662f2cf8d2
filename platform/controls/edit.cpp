// The "EDIT" class: single-line fields that scroll sideways with the caret,
// multi-line fields with CR LF lines and scroll bars, read-only and disabled
// fields, mouse and keyboard selection, a blinking caret and the clipboard.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clipboard/clipboard.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/control_constants.h"
#include "platform/controls/edit_model.h"
#include "platform/resources/resources.h"

namespace win::controls {

namespace {

constexpr UINT kCaretTimer = 1;
// Each timer tick flips the caret, so a full blink takes two ticks, 1060 ms.
constexpr UINT kCaretBlinkMs = 530;
// Pixels kept free to the left and right of the text. LayoutOf applies it, so painting, hit
// testing and scrolling agree on it.
constexpr int kMargin = 2;

// The state of one edit window. The text, caret, selection and undo belong to model; the rest is
// view and input state. After the caret or text changes in model, CaretMoved brings scrollX,
// firstLine and the screen back in step with it.
struct EditState {
    EditModel model;
    HFONT font = nullptr;
    int scrollX = 0;    // pixels the text is scrolled to the left
    int firstLine = 0;  // the top visible line of a multi-line edit
    // The visible half of the blink. Paint also requires the focus and an enabled window before it
    // shows the caret.
    bool caretOn = false;
    bool selecting = false;  // a mouse drag is extending the selection
    // Counted from the left edge of the text area before scrolling, as PositionX returns it. -1
    // means no aim yet, and MoveVertically then takes the caret's own x.
    int desiredX = -1;       // where Up and Down aim, kept across short lines
    int wheelRest = 0;       // a fine wheel's turn short of a whole line
};

// A DC of the edit with its font selected, for measuring.
class MeasuringDC {
  public:
    MeasuringDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
        old_ = SelectControlFont(dc_, font);
    }
    // The old font goes back in before the DC is released, so the DC is not handed back with the
    // edit's font selected.
    ~MeasuringDC() {
        SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    // A copy would release the same DC a second time.
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND hwnd_;
    HDC dc_;
    HFONT old_;
};

struct Layout {
    RECT area;  // where text goes
    int lineHeight = 1;
    int visibleLines = 1;
};

bool IsMultiline(HWND hwnd) {
    return (StyleOf(hwnd) & ES_MULTILINE) != 0;
}
bool IsReadOnly(HWND hwnd) {
    return (StyleOf(hwnd) & ES_READONLY) != 0;
}

// Works out the geometry anew from the client size, font and style at each call, so nothing has to
// be refreshed after a resize or a font change.
Layout LayoutOf(HWND hwnd, const EditState* s) {
    Layout l;
    RECT client;
    GetClientRect(hwnd, &client);
    const TEXTMETRIC tm = ControlFontMetrics(hwnd, s->font);
    // At least 1, because PositionFromPoint and the line count below divide by it.
    l.lineHeight = std::max(1, tm.tmHeight);
    // The right side is held at or beyond the left one, so a very narrow field gets a width of 0,
    // not a negative one.
    l.area = RECT{client.left + kMargin, client.top,
                  std::max(client.left + kMargin, client.right - kMargin), client.bottom};
    if (IsMultiline(hwnd)) {
        l.area.top += 1;
        // Only whole lines count: a client height of 50 with 16-pixel lines gives 49 / 16 = 3. The
        // minimum of 1 keeps paging moving in a field lower than one line.
        l.visibleLines = std::max(1, (client.bottom - client.top - 1) / l.lineHeight);
    } else {
        // A single line sits in the middle of the field.
        l.area.top += std::max(0, (client.bottom - client.top - l.lineHeight) / 2);
    }
    return l;
}

int LineWidth(HDC dc, const EditModel& m, int line) {
    const std::string_view text = m.lineText(line);
    return TextWidth(dc, text.data(), static_cast<int>(text.size()));
}

// The x of the line's first character before scrolling, from its alignment.
int AlignOffset(HWND hwnd, HDC dc, const EditModel& m, int line, const Layout& l) {
    const DWORD align = StyleOf(hwnd) & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT)
        return 0;
    // In an area 100 wide, a line of 40 starts at 30 when centred and at 60 when right-aligned. A
    // line that fills or exceeds the area starts at 0, so that scrollX alone decides which part of
    // it shows.
    const int room = (l.area.right - l.area.left) - LineWidth(dc, m, line);
    if (room <= 0)
        return 0;
    return align == ES_CENTER ? room / 2 : room;
}

// x of a position relative to the text area's left edge, before scrolling.
int PositionX(HWND hwnd, HDC dc, const EditModel& m, int position, const Layout& l) {
    // The width is measured from the start of the line to the position in one call. Callers
    // subtract scrollX themselves to get a place on the screen.
    const int line = m.lineFromPosition(position);
    const int start = m.lineStart(line);
    return AlignOffset(hwnd, dc, m, line, l) +
           TextWidth(dc, m.text().data() + start, position - start);
}

// Finds the text position nearest to a client point, the reverse of PositionX. Points outside the
// text are allowed: they end up on an existing line, and left or right of it they give its start
// or end.
int PositionFromPoint(HWND hwnd, const EditState* s, POINT p) {
    const EditModel& m = s->model;
    const Layout l = LayoutOf(hwnd, s);
    int line = 0;
    if (m.multiline()) {
        // A point above the area needs its own case, because integer division rounds toward zero
        // and would put a point a few pixels above into row 0. Row -1 lets a drag over the top
        // edge reach the line before firstLine, which CaretMoved then scrolls into view.
        const int row = p.y < l.area.top ? -1 : (p.y - l.area.top) / l.lineHeight;
        line = std::clamp(s->firstLine + row, 0, m.lineCount() - 1);
    }
    MeasuringDC dc(hwnd, s->font);
    // Adding scrollX and removing the alignment turns the client x into a distance from the line's
    // first character.
    const int x = p.x - l.area.left + s->scrollX - AlignOffset(hwnd, dc.get(), m, line, l);
    const int start = m.lineStart(line);
    const int end = start + m.lineLength(line);
    // Character by character, so a long line costs one pass, not one per character.
    int previousX = 0;
    for (int pos = start; pos < end;) {
        const int next = m.nextPosition(pos);
        const int nextX = previousX + TextWidth(dc.get(), m.text().data() + pos, next - pos);
        // The middle of a character divides its two sides. With characters 10 wide, x = 4 gives
        // the place before the first one and x = 5 the place after it.
        if (x < (previousX + nextX) / 2)
            return pos;
        previousX = nextX;
        pos = next;
    }
    return end;
}

int MaxLineWidth(HDC dc, const EditModel& m) {
    int widest = 0;
    for (int line = 0; line < m.lineCount(); ++line)
        widest = std::max(widest, LineWidth(dc, m, line));
    return widest;
}

// Passes the current scroll state to the bars the window has. The horizontal range measures every
// line of the text, so the cost grows with its length.
void UpdateScrollBars(HWND hwnd, EditState* s, HDC dc, const Layout& l) {
    const DWORD style = StyleOf(hwnd);
    if (style & WS_VSCROLL) {
        // The range ends at the last line's index, so the last line can be scrolled up to the top
        // of the field.
        SetScrollRange(hwnd, SB_VERT, 0, std::max(0, s->model.lineCount() - 1), FALSE);
        SetScrollPos(hwnd, SB_VERT, s->firstLine, TRUE);
    }
    if (style & WS_HSCROLL) {
        // Half the area's width is taken off, so at the end of the range the longest line ends in
        // the middle of the field: 300 pixels of text in an area of 100 give a range of 250, with
        // the last 50 pixels showing.
        const int range =
            std::max(0, MaxLineWidth(dc, s->model) - (l.area.right - l.area.left) / 2);
        SetScrollRange(hwnd, SB_HORZ, 0, range, FALSE);
        SetScrollPos(hwnd, SB_HORZ, s->scrollX, TRUE);
    }
}

// Moves scrollX and firstLine just when the caret lies outside the visible part, then updates the
// scroll bars in either case, since the text itself may have changed.
void ScrollCaretIntoView(HWND hwnd, EditState* s) {
    const Layout l = LayoutOf(hwnd, s);
    MeasuringDC dc(hwnd, s->font);
    const EditModel& m = s->model;
    const int width = l.area.right - l.area.left;
    const int caretX = PositionX(hwnd, dc.get(), m, m.caret(), l);
    // Jump a quarter of the width, so typing does not scroll at every key.
    if (caretX < s->scrollX)
        s->scrollX = std::max(0, caretX - width / 4);
    // With a width of 100, no scrolling and the caret at 120, scrollX becomes 120 - 100 + 25 + 1 =
    // 46, which puts the caret at 74 with room to type on.
    if (caretX >= s->scrollX + width)
        s->scrollX = caretX - width + width / 4 + 1;
    if (m.multiline()) {
        const int line = m.lineFromPosition(m.caret());
        if (line < s->firstLine)
            s->firstLine = line;
        if (line >= s->firstLine + l.visibleLines)
            s->firstLine = line - l.visibleLines + 1;
    }
    UpdateScrollBars(hwnd, s, dc.get(), l);
}

// Marks the whole client area for painting. WM_ERASEBKGND does nothing here, so Paint fills the
// background itself.
void Redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The common last step after the caret, selection, text or size changed. Setting caretOn shows the
// caret at once in a focused field, whatever half of the blink it was in, so it stays visible
// while it moves.
void CaretMoved(HWND hwnd, EditState* s) {
    s->caretOn = HasFocus(hwnd);
    ScrollCaretIntoView(hwnd, s);
    Redraw(hwnd);
}

// After the user or the program changed the text: EN_UPDATE before the new
// text shows, EN_CHANGE after, EN_MAXTEXT when the limit cut an insertion.
void TextChanged(HWND hwnd, EditState* s, EditModel::Change change) {
    // The model already holds the new text at EN_UPDATE, so a parent that asks for it there gets
    // the new value; only the scrolling and the repaint request come later. Both flags can be set,
    // when part of an insertion was taken.
    if (change.changed) {
        NotifyParent(hwnd, EN_UPDATE);
        CaretMoved(hwnd, s);
        NotifyParent(hwnd, EN_CHANGE);
    }
    if (change.cut)
        NotifyParent(hwnd, EN_MAXTEXT);
}

// A single-line field without ES_AUTOHSCROLL takes only what fits its width.
bool FitsWithoutScrolling(HWND hwnd, EditState* s) {
    if (IsMultiline(hwnd) || (StyleOf(hwnd) & ES_AUTOHSCROLL))
        return true;
    // Measured with the new text already in the model, so Insert has to call this after
    // replaceSelection and take the change back if it fails.
    const Layout l = LayoutOf(hwnd, s);
    MeasuringDC dc(hwnd, s->font);
    return LineWidth(dc.get(), s->model, 0) <= l.area.right - l.area.left;
}

// The path for typed, pasted and EM_REPLACESEL text. It replaces the selection, or inserts at the
// caret if there is none, and sends the notifications through TextChanged.
void Insert(HWND hwnd, EditState* s, std::string_view text) {
    EditModel::Change change = s->model.replaceSelection(text);
    if (change.changed && !FitsWithoutScrolling(hwnd, s)) {
        // The text is too wide, so the whole insertion is withdrawn, not shortened to fit.
        // Clearing the undo record keeps the refused attempt from being brought up by a later
        // undo. TextChanged then sends EN_MAXTEXT without EN_UPDATE or EN_CHANGE.
        s->model.undo();
        s->model.clearUndo();
        change.changed = false;
        change.cut = true;
    }
    TextChanged(hwnd, s, change);
}

void CopySelection(HWND hwnd, const EditState* s) {
    const std::string_view text = s->model.selectedText();
    // With nothing selected the clipboard is left alone, so a stray copy does not wipe what it
    // holds.
    if (text.empty() || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    // One byte more than the text, for the terminating null that CF_TEXT needs.
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1))) {
        auto* bytes = static_cast<char*>(GlobalLock(block));
        if (bytes) {
            std::memcpy(bytes, text.data(), text.size());
            bytes[text.size()] = '\0';
            GlobalUnlock(block);
        }
        // After a successful SetClipboardData the block belongs to the clipboard and must not be
        // freed here. It is still ours if locking it or handing it over failed.
        if (!bytes || !SetClipboardData(CF_TEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
}

void Paste(HWND hwnd, EditState* s) {
    if (IsReadOnly(hwnd) || !OpenClipboard(hwnd))
        return;
    std::string text;
    if (HGLOBAL block = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            // The block's size bounds the search for the terminator, so a block without one is not
            // read past its end.
            text.assign(bytes, strnlen(bytes, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    // The text is a copy by now. The clipboard is closed before Insert because Insert notifies the
    // parent, whose handler may want to open the clipboard itself.
    CloseClipboard();
    if (!text.empty())
        Insert(hwnd, s, text);
}

void Cut(HWND hwnd, EditState* s) {
    if (IsReadOnly(hwnd) || !s->model.hasSelection())
        return;
    // Copying comes first, since replacing the selection with nothing removes the text to be
    // copied.
    CopySelection(hwnd, s);
    TextChanged(hwnd, s, s->model.replaceSelection({}));
}

// Turns the target line and desiredX into a client point and lets PositionFromPoint choose the
// character there. With desiredX at 80, a line only 30 wide puts the caret at its end, and the
// next longer line takes it back to about 80.
void MoveVertically(HWND hwnd, EditState* s, int lines, bool extend) {
    EditModel& m = s->model;
    const Layout l = LayoutOf(hwnd, s);
    // This DC is still held while PositionFromPoint gets one of its own.
    MeasuringDC dc(hwnd, s->font);
    if (s->desiredX < 0)
        s->desiredX = PositionX(hwnd, dc.get(), m, m.caret(), l);
    // Past the first or last line the move stops at that line, so Down on the last line leaves the
    // caret where it was.
    const int line = std::clamp(m.lineFromPosition(m.caret()) + lines, 0, m.lineCount() - 1);
    const int row = line - s->firstLine;
    const POINT target{l.area.left + s->desiredX - s->scrollX, l.area.top + row * l.lineHeight};
    const int keep = s->desiredX;
    m.moveCaret(PositionFromPoint(hwnd, s, target), extend);
    s->desiredX = keep;
}

// Motion keys change the model and leave the switch, to finish in the shared CaretMoved below.
// Editing keys and unknown keys return instead: TextChanged calls CaretMoved itself, and copying
// moves nothing.
void KeyDown(HWND hwnd, EditState* s, UINT vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    EditModel& m = s->model;
    const bool vertical = vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT;
    // Any other key drops the aim, so the next Up or Down starts from where the caret then stands.
    if (!vertical)
        s->desiredX = -1;
    switch (vk) {
        case VK_LEFT:
            m.move(ctrl ? Motion::WordLeft : Motion::Left, shift);
            break;
        case VK_RIGHT:
            m.move(ctrl ? Motion::WordRight : Motion::Right, shift);
            break;
        case VK_HOME:
            m.move(ctrl ? Motion::TextStart : Motion::LineStart, shift);
            break;
        case VK_END:
            m.move(ctrl ? Motion::TextEnd : Motion::LineEnd, shift);
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            // A single-line field has no line to go to, so Up and Page Up act as Left, Down and
            // Page Down as Right.
            if (!m.multiline()) {
                m.move(vk == VK_UP || vk == VK_PRIOR ? Motion::Left : Motion::Right, shift);
                break;
            }
            const int page = LayoutOf(hwnd, s).visibleLines;
            const int lines = vk == VK_UP ? -1 : vk == VK_DOWN ? 1 : vk == VK_PRIOR ? -page : page;
            MoveVertically(hwnd, s, lines, shift);
            break;
        }
        case VK_DELETE:
            if (shift) {
                Cut(hwnd, s);
            } else if (!IsReadOnly(hwnd)) {
                TextChanged(hwnd, s, m.deleteForward());
            }
            return;
        case VK_INSERT:
            if (ctrl)
                CopySelection(hwnd, s);
            if (shift)
                Paste(hwnd, s);
            return;
        default:
            return;
    }
    CaretMoved(hwnd, s);
}

// Handles text input after the keyboard state has been applied; keys without a character are left
// to KeyDown.
void Character(HWND hwnd, EditState* s, WPARAM code) {
    switch (code) {
        // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as control characters. They come before the
        // read-only test so that copying works in a read-only field; Paste, Cut and the undo case
        // test the style themselves.
        case 0x03:
            CopySelection(hwnd, s);
            return;
        case 0x16:
            Paste(hwnd, s);
            return;
        case 0x18:
            Cut(hwnd, s);
            return;
        case 0x1A:
            if (!IsReadOnly(hwnd) && s->model.undo())
                TextChanged(hwnd, s, {true, false});
            return;
        default:
            break;
    }
    if (IsReadOnly(hwnd))
        return;
    s->desiredX = -1;
    // Must stand before the filter for codes below 0x20, which would drop it.
    if (code == '\b') {
        TextChanged(hwnd, s, s->model.deleteBackward());
        return;
    }
    // Enter, or Ctrl+Enter (a line feed), breaks a multi-line field's line.
    if (code == '\r' || code == '\n') {
        if (IsMultiline(hwnd))
            Insert(hwnd, s, "\r\n");
        return;
    }
    // Drops the remaining control characters, such as the one Escape sends. A tab is kept as text
    // in a multi-line field.
    if (code < 0x20 && !(code == '\t' && IsMultiline(hwnd)))
        return;
    std::string text;
    // Codes up to 0xFF are stored as one byte, unchanged but for the case styles, which do not
    // apply to the longer characters below.
    if (code < 0x100) {
        char c = static_cast<char>(code);
        const DWORD style = StyleOf(hwnd);
        if (style & ES_UPPERCASE)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (style & ES_LOWERCASE)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        text.push_back(c);
    } else {
        // A character beyond one byte arrives as its code point: store UTF-8.
        const auto cp = static_cast<std::uint32_t>(code);
        // The first byte depends on the length, and the last six bits follow after the branches.
        // U+20AC takes the middle one and becomes E2 82 AC.
        if (cp < 0x800) {
            text += static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            text += static_cast<char>(0xE0 | (cp >> 12));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (cp >> 18));
            text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
    Insert(hwnd, s, text);
}

// Draws one run of a line and moves *x on by its width, so that consecutive calls join up. Empty
// runs are skipped, which lets Paint call it for all three parts of a line without testing them.
void DrawSegment(HDC dc, int* x, int y, const char* text, int count, bool selected) {
    if (count <= 0)
        return;
    if (selected) {
        SetBkMode(dc, OPAQUE);
        // The colours are put back afterwards, because the following runs use those that were set
        // for the whole field.
        const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        TextOut(dc, *x, y, text, count);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    } else {
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, *x, y, text, count);
    }
    *x += TextWidth(dc, text, count);
}

void Paint(HWND hwnd, EditState* s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillControlBackground(hwnd, dc, CTLCOLOR_EDIT, client);
    HFONT old = SelectControlFont(dc, s->font);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const Layout l = LayoutOf(hwnd, s);
    // A multi-line field shows whole lines only, as the original's.
    const int bottom =
        IsMultiline(hwnd) ? std::min<int>(client.bottom, l.area.top + l.visibleLines * l.lineHeight)
                          : client.bottom;
    // Clipping at the area's sides keeps scrolled text out of the margins. The height runs from
    // the client's top to the bottom worked out above.
    IntersectClipRect(dc, l.area.left, client.top, l.area.right, bottom);
    const EditModel& m = s->model;
    const bool showSelection = enabled && (HasFocus(hwnd) || (StyleOf(hwnd) & ES_NOHIDESEL));
    // A hidden selection becomes 0 to 0, which the clamping below turns into an empty run at each
    // line's start, so the line is drawn as plain text.
    const int selStart = showSelection ? m.selectionStart() : 0;
    const int selEnd = showSelection ? m.selectionEnd() : 0;
    // One line more than fits is visited; in a multi-line field the clipping cuts it off.
    const int lastLine = std::min(m.lineCount(), s->firstLine + l.visibleLines + 1);
    for (int line = m.multiline() ? s->firstLine : 0; line < lastLine; ++line) {
        const int y = l.area.top + (line - (m.multiline() ? s->firstLine : 0)) * l.lineHeight;
        const int start = m.lineStart(line);
        const int end = start + m.lineLength(line);
        int x = l.area.left - s->scrollX + AlignOffset(hwnd, dc, m, line, l);
        const char* text = m.text().data();
        // Limits the selection to this line. For a line from 10 to 20 and a selection from 15 to
        // 30, a is 15 and b is 20: five characters plain, five highlighted, nothing after.
        const int a = std::clamp(selStart, start, end);
        const int b = std::clamp(selEnd, start, end);
        DrawSegment(dc, &x, y, text + start, a - start, false);
        DrawSegment(dc, &x, y, text + a, b - a, true);
        DrawSegment(dc, &x, y, text + b, end - b, false);
    }
    if (s->caretOn && HasFocus(hwnd) && enabled) {
        const int line = m.lineFromPosition(m.caret());
        const int row = m.multiline() ? line - s->firstLine : 0;
        const int x = l.area.left - s->scrollX + PositionX(hwnd, dc, m, m.caret(), l);
        const RECT caret{x, l.area.top + row * l.lineHeight, x + 1,
                         l.area.top + (row + 1) * l.lineHeight};
        // Inverting a one-pixel column keeps the caret visible on any background. It has to come
        // after the text, which would otherwise be drawn over it.
        InvertRect(dc, &caret);
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

// Moves the view and leaves the caret in place, so the caret may go out of sight until the next
// CaretMoved brings it back.
void Scroll(HWND hwnd, EditState* s, int bar, UINT code, LPARAM lParam) {
    const Layout l = LayoutOf(hwnd, s);
    if (bar == SB_VERT) {
        int line = s->firstLine;
        switch (code) {
            case SB_LINEUP:
                --line;
                break;
            case SB_LINEDOWN:
                ++line;
                break;
            case SB_PAGEUP:
                line -= l.visibleLines;
                break;
            case SB_PAGEDOWN:
                line += l.visibleLines;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                line = GET_SCROLL_POS(lParam);
                break;
            case SB_TOP:
                line = 0;
                break;
            case SB_BOTTOM:
                line = s->model.lineCount() - 1;
                break;
            // Other codes, such as the end of a scroll, change nothing and need no repaint.
            default:
                return;
        }
        // Brings results of line and page steps, and thumb positions, back to an existing line.
        s->firstLine = std::clamp(line, 0, std::max(0, s->model.lineCount() - 1));
    } else {
        const int width = l.area.right - l.area.left;
        // The line height serves as the sideways step as well.
        const int step = std::max(1, l.lineHeight);
        int x = s->scrollX;
        switch (code) {
            case SB_LINELEFT:
                x -= step;
                break;
            case SB_LINERIGHT:
                x += step;
                break;
            case SB_PAGELEFT:
                x -= width / 2;
                break;
            case SB_PAGERIGHT:
                x += width / 2;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                x = GET_SCROLL_POS(lParam);
                break;
            case SB_LEFT:
                x = 0;
                break;
            default:
                return;
        }
        s->scrollX = std::max(0, x);
    }
    MeasuringDC dc(hwnd, s->font);
    UpdateScrollBars(hwnd, s, dc.get(), l);
    Redraw(hwnd);
}

// Line by line, as the scroll bar's arrows move the text.
void Wheel(HWND hwnd, EditState* s, WPARAM wParam) {
    // WheelLines gets wheelRest by address so that small turns add up over several messages until
    // they make a line.
    const int lines = WheelLines(WheelDelta(wParam), &s->wheelRest);
    for (int i = 0; i < std::abs(lines); ++i)
        Scroll(hwnd, s, SB_VERT, lines > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

// Tells the dialog manager which keys the field wants for itself. DLGC_HASSETSEL marks it as a
// field whose text can be selected with EM_SETSEL.
LRESULT DialogCode(HWND hwnd, LPARAM lParam) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // lParam is null when the question is not about a particular message, and then the general
    // answer stands.
    if (msg && IsMultiline(hwnd) && msg->message == WM_KEYDOWN) {
        // Enter reaches a multi-line field with ES_WANTRETURN or Ctrl; Tab only with Ctrl.
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (msg->wParam == VK_RETURN && (ctrl || (StyleOf(hwnd) & ES_WANTRETURN)))
            code |= DLGC_WANTMESSAGE;
        if (msg->wParam == VK_TAB && ctrl)
            code |= DLGC_WANTMESSAGE;
    }
    return code;
}

// Copies a line without its line break and without a terminating null, so the caller has to go by
// the returned count.
LRESULT GetLine(const EditModel& m, int line, char* buffer) {
    if (!buffer || line < 0 || line >= m.lineCount())
        return 0;
    // The buffer's first two bytes carry its size on entry and must be read before the text
    // overwrites them. A size of 5 and a line of 8 characters copy 5. Copying the bytes avoids any
    // demand on the buffer's alignment.
    WORD room = 0;
    std::memcpy(&room, buffer, sizeof room);
    const std::string_view text = m.lineText(line);
    const std::size_t n = std::min<std::size_t>(room, text.size());
    std::memcpy(buffer, text.data(), n);
    return static_cast<LRESULT>(n);
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!AttachState<EditState>(hwnd, message))
        return DefWindowProc(hwnd, message, wParam, lParam);
    EditState* s = StateOf<EditState>(hwnd);
    EditModel& m = s->model;
    // Taken before the switch because several line messages use -1 to mean the caret's line.
    const int caretLine = m.lineFromPosition(m.caret());
    switch (message) {
        case WM_CREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            // m refers to s->model, so this replaces the window's model in place. Its line mode is
            // fixed here, while IsMultiline reads the current style; changing ES_MULTILINE later
            // would make the two disagree.
            m = EditModel((cs->style & ES_MULTILINE) != 0);
            m.setText(cs->lpszName ? cs->lpszName : "");
            return 0;
        }
        case WM_PAINT:
            Paint(hwnd, s);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            return DialogCode(hwnd, lParam);
        case WM_SETFONT:
            // The handle is kept but not deleted here, so whoever sends it must keep the font
            // alive while the edit uses it.
            s->font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(static_cast<std::uintptr_t>(lParam)))
                Redraw(hwnd);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            m.setText(text ? text : "");
            // The old offsets belong to the old text. They are reset before CaretMoved, which
            // starts from them when it looks for the caret.
            s->scrollX = 0;
            s->firstLine = 0;
            // A multi-line field reports only what the user changes.
            if (!m.multiline())
                NotifyParent(hwnd, EN_UPDATE);
            CaretMoved(hwnd, s);
            if (!m.multiline())
                NotifyParent(hwnd, EN_CHANGE);
            return TRUE;
        }
        case WM_GETTEXT:
            return CopyTextInto(m.text(), wParam, lParam);
        case WM_GETTEXTLENGTH:
            return m.length();
        case WM_ENABLE:
            Redraw(hwnd);
            return 0;
        case WM_SIZE:
            CaretMoved(hwnd, s);
            return 0;
        case WM_SETFOCUS:
            SetTimer(hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
            CaretMoved(hwnd, s);
            NotifyParent(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            KillTimer(hwnd, kCaretTimer);
            // Stops the blink and ends a drag that is under way, so the mouse is not left captured
            // by a field that lost the focus.
            s->caretOn = false;
            if (s->selecting)
                ReleaseCapture();
            s->selecting = false;
            Redraw(hwnd);
            NotifyParent(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_TIMER:
            if (wParam == kCaretTimer) {
                // A tick that arrives without the focus turns the caret off, not on.
                s->caretOn = !s->caretOn && HasFocus(hwnd);
                Redraw(hwnd);
            }
            return 0;
        case WM_SETCURSOR:
            // Only the client area gets the text cursor; borders and scroll bars keep the default
            // one.
            if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) {
                SetCursor(LoadCursor(nullptr, IDC_IBEAM));
                return TRUE;
            }
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_LBUTTONDOWN: {
            // The focus comes first: handling WM_SETFOCUS may scroll the old caret into view, and
            // the hit test below must use the scroll position that results.
            if (!HasFocus(hwnd))
                SetFocus(hwnd);
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            m.moveCaret(PositionFromPoint(hwnd, s, p), (wParam & MK_SHIFT) != 0);
            s->selecting = true;
            s->desiredX = -1;
            // With the mouse captured, a drag goes on outside the window, where PositionFromPoint
            // picks the nearest text and CaretMoved scrolls to it.
            SetCapture(hwnd);
            CaretMoved(hwnd, s);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (s->selecting) {
                const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                m.moveCaret(PositionFromPoint(hwnd, s, p), true);
                CaretMoved(hwnd, s);
            }
            return 0;
        case WM_LBUTTONUP:
            if (s->selecting)
                ReleaseCapture();
            s->selecting = false;
            return 0;
        case WM_LBUTTONDBLCLK: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            m.selectWordAt(PositionFromPoint(hwnd, s, p));
            CaretMoved(hwnd, s);
            return 0;
        }
        case WM_KEYDOWN:
            KeyDown(hwnd, s, static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            Character(hwnd, s, wParam);
            return 0;
        case WM_VSCROLL:
            Scroll(hwnd, s, SB_VERT, static_cast<UINT>(wParam), lParam);
            return 0;
        case WM_MOUSEWHEEL:
            // A single-line field passes the wheel on, so it does not swallow turns it has no use
            // for.
            if (!IsMultiline(hwnd))
                return DefWindowProc(hwnd, message, wParam, lParam);
            Wheel(hwnd, s, wParam);
            return 0;
        case WM_HSCROLL:
            Scroll(hwnd, s, SB_HORZ, static_cast<UINT>(wParam), lParam);
            return 0;
        case WM_CUT:
            Cut(hwnd, s);
            return 0;
        case WM_COPY:
            CopySelection(hwnd, s);
            return 0;
        case WM_PASTE:
            Paste(hwnd, s);
            return 0;
        case WM_CLEAR:
            if (!IsReadOnly(hwnd))
                TextChanged(hwnd, s, m.replaceSelection({}));
            return 0;
        case WM_UNDO:
        case EM_UNDO:
            if (!m.undo())
                return FALSE;
            TextChanged(hwnd, s, {true, false});
            return TRUE;
        case EM_CANUNDO:
            return m.canUndo();
        case EM_EMPTYUNDOBUFFER:
            m.clearUndo();
            return 0;
        case EM_GETSEL:
            // The start goes into the low word and the end into the high word, each capped at
            // 65535 so that a larger position does not wrap round to a small one.
            return MAKELONG(static_cast<WORD>(std::min(m.selectionStart(), 0xFFFF)),
                            static_cast<WORD>(std::min(m.selectionEnd(), 0xFFFF)));
        case EM_SETSEL: {
            const WORD start = LOWORD(static_cast<std::uintptr_t>(lParam));
            const WORD end = HIWORD(static_cast<std::uintptr_t>(lParam));
            // The positions are 16-bit halves of lParam, start in the low one. 0xFFFF stands for
            // -1 and is widened here so the model does not take it for position 65535.
            m.setSelection(start == 0xFFFF ? -1 : start, end == 0xFFFF ? -1 : end);
            s->desiredX = -1;
            CaretMoved(hwnd, s);
            return TRUE;
        }
        case EM_REPLACESEL: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // Not blocked by ES_READONLY, so a program can still write into a read-only field. The
            // length limit and the width test apply as they do to typing.
            Insert(hwnd, s, text ? text : "");
            return 0;
        }
        case EM_LIMITTEXT:
            // Capped before the cast, since a larger wParam could turn into a negative int.
            m.setLimit(static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)));
            return 0;
        case EM_SETREADONLY: {
            DWORD style = StyleOf(hwnd);
            style = wParam ? (style | ES_READONLY) : (style & ~ES_READONLY);
            // The window's style is the only record of this setting; IsReadOnly reads it afresh
            // each time, so the change takes effect with the next key.
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
            Redraw(hwnd);
            return TRUE;
        }
        case EM_GETMODIFY:
            return m.modified();
        case EM_SETMODIFY:
            m.setModified(wParam != 0);
            return 0;
        case EM_GETLINECOUNT:
            return m.lineCount();
        case EM_LINEINDEX: {
            const int line = static_cast<int>(wParam) == -1 ? caretLine : static_cast<int>(wParam);
            return m.lineStart(line);
        }
        case EM_LINELENGTH: {
            const int pos = static_cast<int>(wParam);
            // wParam is a character position here, not a line number: the result is the length of
            // the line that contains it.
            return m.lineLength(pos == -1 ? caretLine : m.lineFromPosition(pos));
        }
        case EM_LINEFROMCHAR: {
            const int pos = static_cast<int>(wParam);
            return pos == -1 ? caretLine : m.lineFromPosition(pos);
        }
        case EM_GETLINE:
            return GetLine(m, static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
        case EM_GETFIRSTVISIBLELINE:
            return m.multiline() ? s->firstLine : 0;
        case EM_LINESCROLL: {
            // Both halves are signed: a low word of 0xFFFF means one line back, not 65535 lines
            // forward.
            const auto lines =
                static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            const auto chars =
                static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
            if (!m.multiline())
                return FALSE;
            s->firstLine = std::clamp(s->firstLine + lines, 0, std::max(0, m.lineCount() - 1));
            const TEXTMETRIC tm = ControlFontMetrics(hwnd, s->font);
            // Characters differ in width, so the sideways amount is counted in average character
            // widths.
            s->scrollX = std::max(0, s->scrollX + chars * tm.tmAveCharWidth);
            Redraw(hwnd);
            return TRUE;
        }
        case EM_GETRECT:
            if (auto* rect = reinterpret_cast<RECT*>(lParam))
                *rect = LayoutOf(hwnd, s).area;
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC EditWindowProc() {
    return EditProc;
}

}  // namespace win::controls
