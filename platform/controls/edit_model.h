// The text, selection and caret of an edit control, apart from any drawing.
// Positions are byte offsets; a line break is CR LF (a lone LF also breaks
// a line), and the caret never stops between the two bytes of a CR LF or
// inside a UTF-8 sequence (in UTF-8 text; other text has a character a byte).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::controls {

enum class Motion { Left, Right, WordLeft, WordRight, LineStart, LineEnd, TextStart, TextEnd };

class EditModel {
  public:
    // The original's limit when none was set.
    static constexpr int kDefaultLimit = 30000;

    explicit EditModel(bool multiline = false) : multiline_(multiline) { relayout(); }

    bool multiline() const { return multiline_; }
    const std::string& text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }

    // Replaces everything and puts the caret at the start, as WM_SETTEXT does;
    // the limit applies only to what the user types or pastes.
    void setText(std::string_view text);

    // 0 restores the default.
    void setLimit(int limit) { limit_ = limit > 0 ? limit : kDefaultLimit; }
    int limit() const { return limit_; }

    int selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    int caret() const { return caret_; }
    std::string_view selectedText() const;

    // end < 0 means the end of the text; a start < 0 removes the selection.
    void setSelection(int start, int end);
    void moveCaret(int position, bool extend);
    void move(Motion motion, bool extend);

    struct Change {
        bool changed = false;  // the text is different
        bool cut = false;      // some of the insertion did not fit the limit
    };
    // Puts text in place of the selection, cut to what the limit leaves room
    // for (single-line edits also stop at the first line break).
    Change replaceSelection(std::string_view text);
    Change deleteBackward();
    Change deleteForward();

    bool canUndo() const { return hasUndo_; }
    bool undo();
    void clearUndo() { hasUndo_ = false; }

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    int lineCount() const { return static_cast<int>(lineStarts_.size()); }
    int lineFromPosition(int position) const;
    int lineStart(int line) const;
    // The line's bytes up to, not including, its line break.
    int lineLength(int line) const;
    std::string_view lineText(int line) const;

    // The neighbouring caret stops: a CR LF and a UTF-8 sequence are one step.
    int previousPosition(int position) const;
    int nextPosition(int position) const;
    // Selects the word around position, for a double click.
    void selectWordAt(int position);

  private:
    void relayout();
    void remember();
    int clampPosition(int position) const;
    int previousWord(int position) const;
    int nextWord(int position) const;

    std::string text_;
    std::vector<int> lineStarts_;
    bool multiline_ = false;
    bool utf8_ = true;
    int limit_ = kDefaultLimit;
    int anchor_ = 0;
    int caret_ = 0;
    bool modified_ = false;

    bool hasUndo_ = false;
    std::string undoText_;
    int undoAnchor_ = 0;
    int undoCaret_ = 0;
};

}  // namespace win::controls
