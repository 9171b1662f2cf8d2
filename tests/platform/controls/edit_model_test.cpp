/*
 * Drives an EditModel through direct calls, with no window or messages, and checks the text, caret
 * and selection left behind. Positions are byte offsets from 0, and a line break is the two bytes
 * CR LF. Each test builds its own model, puts text in with setText or replaceSelection, then
 * moves, selects or deletes, so later steps rest on the caret and selection that earlier ones
 * left.
 */
#include "platform/controls/edit_model.h"

#include <gtest/gtest.h>

namespace win::controls {
namespace {

TEST(EditModel, SetTextPutsTheCaretAtTheStartAndIgnoresTheLimit) {
    EditModel edit;
    edit.setLimit(3);
    edit.setText("longer than three");
    EXPECT_EQ(edit.text(), "longer than three");
    EXPECT_EQ(edit.caret(), 0);
    EXPECT_FALSE(edit.hasSelection());
    EXPECT_FALSE(edit.modified());
}

TEST(EditModel, ReplaceSelectionHonoursTheLimit) {
    struct Case {
        const char* start;
        int selStart, selEnd, limit;
        const char* insert;
        const char* expected;
        bool cut;
    };
    // The room for new text is the limit less what stays outside the selection. In the third row
    // "b" goes and two bytes stay under a limit of 3, so only "X" of "XY" fits and cut is true.
    const Case cases[] = {
        {"abc", 3, 3, 5, "defg", "abcde", true},
        {"abc", 0, 3, 5, "xyz", "xyz", false},
        {"abc", 1, 2, 3, "XY", "aXc", true},
        {"abcde", 5, 5, 5, "f", "abcde", true},
    };
    for (const auto& c : cases) {
        EditModel edit;
        edit.setText(c.start);
        edit.setLimit(c.limit);
        edit.setSelection(c.selStart, c.selEnd);
        const auto change = edit.replaceSelection(c.insert);
        EXPECT_EQ(edit.text(), c.expected) << c.start << " + " << c.insert;
        EXPECT_EQ(change.cut, c.cut) << c.start << " + " << c.insert;
    }
}

TEST(EditModel, SingleLineStopsAtTheFirstLineBreak) {
    EditModel edit;
    const auto change = edit.replaceSelection("first\r\nsecond");
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(edit.text(), "first");
    EXPECT_EQ(edit.caret(), 5);
}

TEST(EditModel, MultiLineSplitsAtCrLfAndTheCaretSkipsThePair) {
    EditModel edit(true);
    edit.setText("one\r\ntwo\r\n\r\nfour");
    ASSERT_EQ(edit.lineCount(), 4);
    EXPECT_EQ(edit.lineText(0), "one");
    EXPECT_EQ(edit.lineText(1), "two");
    EXPECT_EQ(edit.lineText(2), "");
    EXPECT_EQ(edit.lineStart(3), 12);
    EXPECT_EQ(edit.lineFromPosition(4), 0) << "between CR and LF is still line 0";
    EXPECT_EQ(edit.lineFromPosition(5), 1);

    edit.moveCaret(3, false);
    edit.move(Motion::Right, false);
    EXPECT_EQ(edit.caret(), 5);
    edit.move(Motion::Left, false);
    EXPECT_EQ(edit.caret(), 3);
    edit.moveCaret(5, false);
    edit.deleteBackward();
    EXPECT_EQ(edit.text(), "onetwo\r\n\r\nfour") << "backspace removes CR LF as one";
}

TEST(EditModel, ALimitNeverKeepsHalfALineBreak) {
    EditModel edit(true);
    // Four bytes would hold "abc" and a lone CR, so the CR is dropped as well and the text stops
    // at three.
    edit.setLimit(4);
    edit.replaceSelection("abc\r\ndef");
    EXPECT_EQ(edit.text(), "abc");
}

TEST(EditModel, MotionsAndShiftSelection) {
    EditModel edit;
    edit.setText("hello big world");
    edit.move(Motion::WordRight, false);
    EXPECT_EQ(edit.caret(), 6);
    edit.move(Motion::WordRight, true);
    EXPECT_EQ(edit.selectedText(), "big ");
    edit.move(Motion::Left, false);
    EXPECT_EQ(edit.caret(), 6) << "Left collapses to the selection's start";
    edit.move(Motion::LineEnd, true);
    EXPECT_EQ(edit.selectedText(), "big world");
    // With 6 to 15 selected, WordLeft works from the caret at 15, not from the selection's start,
    // and lands at 10. Extending to the text's start then puts the caret before the anchor, yet
    // the start and end still come back in rising order.
    edit.move(Motion::WordLeft, false);
    EXPECT_EQ(edit.caret(), 10);
    edit.move(Motion::TextStart, true);
    EXPECT_EQ(edit.selectionStart(), 0);
    EXPECT_EQ(edit.selectionEnd(), 10);
}

TEST(EditModel, SetSelectionClampsAndMinusOneEndMeansAll) {
    EditModel edit;
    edit.setText("abcdef");
    edit.setSelection(0, -1);
    EXPECT_EQ(edit.selectedText(), "abcdef");
    edit.setSelection(4, 99);
    EXPECT_EQ(edit.selectionStart(), 4);
    EXPECT_EQ(edit.selectionEnd(), 6);
    edit.setSelection(-1, 0);
    EXPECT_FALSE(edit.hasSelection());
}

TEST(EditModel, Utf8SequencesMoveAsOneButWindows1252BytesAreEach) {
    EditModel utf8;
    utf8.setText("a\xC3\xA9z");
    utf8.moveCaret(1, false);
    utf8.move(Motion::Right, false);
    EXPECT_EQ(utf8.caret(), 3);
    utf8.deleteBackward();
    EXPECT_EQ(utf8.text(), "az");

    EditModel ansi;
    // 0x80 cannot begin a UTF-8 sequence, so each one is a character of its own: the caret may
    // stand between them at 3, and backspace takes a single byte.
    ansi.setText("ab\x80\x80");
    ansi.moveCaret(3, false);
    EXPECT_EQ(ansi.caret(), 3);
    ansi.deleteBackward();
    EXPECT_EQ(ansi.text(), "ab\x80");
}

TEST(EditModel, UndoRestoresTheTextAndSelection) {
    EditModel edit;
    edit.setText("keep");
    // Text put in by setText leaves nothing to undo; the replacement below is the first step that
    // can be undone.
    EXPECT_FALSE(edit.canUndo());
    edit.setSelection(0, -1);
    edit.replaceSelection("gone");
    ASSERT_TRUE(edit.canUndo());
    EXPECT_TRUE(edit.undo());
    EXPECT_EQ(edit.text(), "keep");
    EXPECT_EQ(edit.selectedText(), "keep");
    EXPECT_TRUE(edit.undo()) << "a second undo redoes, as the original's one-level undo";
    EXPECT_EQ(edit.text(), "gone");
}

TEST(EditModel, DeleteAtTheEdgesChangesNothing) {
    EditModel edit;
    edit.setText("x");
    EXPECT_FALSE(edit.deleteBackward().changed);
    edit.move(Motion::TextEnd, false);
    EXPECT_FALSE(edit.deleteForward().changed);
    EXPECT_EQ(edit.text(), "x");
}

}  // namespace
}  // namespace win::controls
