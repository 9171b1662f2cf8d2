/*
 * Keeps the text of an edit control as one byte string, with the selection held as an anchor and a
 * caret. Motions work out a target offset and hand it to moveCaret, while insertions and deletions
 * go through replaceSelection, which saves the undo state, edits text_ and calls relayout.
 * relayout rebuilds lineStarts_ and utf8_, which the line queries and clampPosition read, so it
 * has to run after a change to text_ and before positions are clamped or lines looked up.
 */
#include "platform/controls/edit_model.h"

#include <algorithm>
#include <cctype>

namespace win::controls {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as word bytes, so a multi-byte UTF-8 sequence is never split by a
    // word search. The unsigned value is needed because isalnum is undefined for negative
    // arguments.
    return u >= 0x80 || std::isalnum(u) || c == '_';
}

std::size_t FirstLineBreak(std::string_view text) {
    // npos is the largest size_t, so min picks whichever break exists; with neither, the npos
    // result makes substr keep the whole text.
    return std::min(text.find('\r'), text.find('\n'));
}

// Text that is not valid UTF-8 is shown as Windows-1252, one byte a character.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int tail = lead < 0x80           ? 0
                         : (lead >> 5) == 0x6  ? 1
                         : (lead >> 4) == 0xE  ? 2
                         : (lead >> 3) == 0x1E ? 3
                                               : -1;
        // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 lie beyond U+10FFFF.
        if (tail < 0 || lead == 0xC0 || lead == 0xC1 || lead > 0xF4)
            return false;
        // A sequence cut off by the end is invalid: a lead at 1 with two tail bytes needs index 3,
        // which a 3-byte text lacks.
        if (tail > 0 && i + tail >= text.size())
            return false;
        for (int k = 1; k <= tail; ++k) {
            if (!IsContinuationByte(text[i + k]))
                return false;
        }
        i += tail + 1;
    }
    return true;
}

}  // namespace

void EditModel::setText(std::string_view text) {
    text_.assign(text);
    anchor_ = caret_ = 0;
    modified_ = false;
    hasUndo_ = false;
    relayout();
}

std::string_view EditModel::selectedText() const {
    // The view points into text_, so it is good only until the next edit.
    return std::string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart());
}

void EditModel::setSelection(int start, int end) {
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    if (end < 0)
        end = length();
    anchor_ = clampPosition(start);
    // start may exceed end; the caret then sits at the front of the selection. (0, -1) selects
    // everything and leaves the caret at the end.
    caret_ = clampPosition(end);
}

void EditModel::moveCaret(int position, bool extend) {
    caret_ = clampPosition(position);
    if (!extend)
        anchor_ = caret_;
}

void EditModel::move(Motion motion, bool extend) {
    // Without extend, Left and Right first collapse a selection to its edge.
    if (!extend && hasSelection() && (motion == Motion::Left || motion == Motion::Right)) {
        moveCaret(motion == Motion::Left ? selectionStart() : selectionEnd(), false);
        return;
    }
    const int line = lineFromPosition(caret_);
    int target = caret_;
    switch (motion) {
        case Motion::Left:
            target = previousPosition(caret_);
            break;
        case Motion::Right:
            target = nextPosition(caret_);
            break;
        case Motion::WordLeft:
            target = previousWord(caret_);
            break;
        case Motion::WordRight:
            target = nextWord(caret_);
            break;
        case Motion::LineStart:
            target = lineStart(line);
            break;
        case Motion::LineEnd:
            target = lineStart(line) + lineLength(line);
            break;
        case Motion::TextStart:
            target = 0;
            break;
        case Motion::TextEnd:
            target = length();
            break;
    }
    moveCaret(target, extend);
}

EditModel::Change EditModel::replaceSelection(std::string_view text) {
    if (!multiline_)
        text = text.substr(0, FirstLineBreak(text));
    const int start = selectionStart();
    const int removed = selectionEnd() - start;
    // With a limit of 10, 8 bytes of text and 3 of them selected, the room is 10 - (8 - 3) = 5.
    // Text already over the limit gives 0, so deleting still works.
    const int room = std::max(0, limit_ - (length() - removed));
    Change change;
    if (static_cast<int>(text.size()) > room) {
        change.cut = true;
        text = text.substr(0, room);
        // Never keep half of a CR LF pair.
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
    }
    // Nothing would change, so this returns before remember() and the earlier undo state survives;
    // cut is still reported.
    if (removed == 0 && text.empty())
        return change;
    // Must come before text_ and the selection change, as it copies all three.
    remember();
    text_.replace(start, removed, text);
    anchor_ = caret_ = start + static_cast<int>(text.size());
    modified_ = true;
    relayout();
    change.changed = true;
    return change;
}

EditModel::Change EditModel::deleteBackward() {
    if (!hasSelection())
        anchor_ = previousPosition(caret_);
    return replaceSelection({});
}

EditModel::Change EditModel::deleteForward() {
    if (!hasSelection())
        anchor_ = nextPosition(caret_);
    return replaceSelection({});
}

bool EditModel::undo() {
    if (!hasUndo_)
        return false;
    // Swapping rather than copying makes a second undo a redo: after "ab" becomes "abc", undo
    // gives "ab" and the next gives "abc" again.
    std::swap(text_, undoText_);
    std::swap(anchor_, undoAnchor_);
    std::swap(caret_, undoCaret_);
    modified_ = true;
    relayout();
    return true;
}

void EditModel::remember() {
    undoText_ = text_;
    undoAnchor_ = anchor_;
    undoCaret_ = caret_;
    hasUndo_ = true;
}

int EditModel::lineFromPosition(int position) const {
    position = clampPosition(position);
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<int>(it - lineStarts_.begin()) - 1;
}

int EditModel::lineStart(int line) const {
    if (line < 0 || line >= lineCount())
        return -1;
    return lineStarts_[line];
}

int EditModel::lineLength(int line) const {
    if (line < 0 || line >= lineCount())
        return 0;
    const int start = lineStarts_[line];
    int end = line + 1 < lineCount() ? lineStarts_[line + 1] : length();
    if (end > start && text_[end - 1] == '\n')
        --end;
    if (end > start && text_[end - 1] == '\r')
        --end;
    return end - start;
}

std::string_view EditModel::lineText(int line) const {
    if (line < 0 || line >= lineCount())
        return {};
    return std::string_view(text_).substr(lineStarts_[line], lineLength(line));
}

void EditModel::relayout() {
    utf8_ = IsValidUtf8(text_);
    // There is at least one line, even in empty text. Text ending in a line feed gets an empty
    // last line: "ab\n" gives {0, 3}.
    lineStarts_.assign(1, 0);
    if (!multiline_)
        return;
    for (int i = 0; i < length(); ++i) {
        if (text_[i] == '\n')
            lineStarts_.push_back(i + 1);
    }
}

int EditModel::clampPosition(int position) const {
    position = std::clamp(position, 0, length());
    // Rounds down to the lead byte, so position 1 inside a two-byte character becomes 0.
    while (utf8_ && position > 0 && position < length() && IsContinuationByte(text_[position])) {
        --position;
    }
    if (position > 0 && position < length() && text_[position - 1] == '\r' &&
        text_[position] == '\n') {
        --position;
    }
    return position;
}

int EditModel::previousPosition(int position) const {
    if (position <= 0)
        return 0;
    // One byte back may land inside a pair or sequence, and clampPosition rounds it down: in
    // "a\r\n", 3 becomes 2 and then 1.
    return clampPosition(position - 1);
}

int EditModel::nextPosition(int position) const {
    if (position >= length())
        return length();
    if (text_[position] == '\r' && position + 1 < length() && text_[position + 1] == '\n') {
        return position + 2;
    }
    // Walks forward by hand, because clampPosition rounds down and would return the starting
    // position for a multi-byte character.
    int next = position + 1;
    while (utf8_ && next < length() && IsContinuationByte(text_[next]))
        ++next;
    return next;
}

void EditModel::selectWordAt(int position) {
    position = clampPosition(position);
    int start = position;
    int end = position;
    // Grows both ways from position, so a click just after a word still selects it; between two
    // separators the selection is empty.
    while (start > 0 && IsWordByte(text_[start - 1]))
        --start;
    while (end < length() && IsWordByte(text_[end]))
        ++end;
    anchor_ = clampPosition(start);
    caret_ = clampPosition(end);
}

int EditModel::previousWord(int position) const {
    // Separators go first, then the word, which ends at a word's start: in "foo bar", 4 goes to 0.
    while (position > 0 && !IsWordByte(text_[position - 1]))
        --position;
    while (position > 0 && IsWordByte(text_[position - 1]))
        --position;
    return clampPosition(position);
}

int EditModel::nextWord(int position) const {
    // The reverse order of previousWord, so it stops at the start of the next word: in "foo bar",
    // 0 goes to 4.
    while (position < length() && IsWordByte(text_[position]))
        ++position;
    while (position < length() && !IsWordByte(text_[position]))
        ++position;
    return clampPosition(position);
}

}  // namespace win::controls
