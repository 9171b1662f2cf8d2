// The contents and selection of a list box, apart from any drawing: the
// strings, their item data, the selection (one entry, or a set of them in
// multiple-selection lists), the caret entry and the first visible row.
// Indices and counts are 32-bit, so very long lists behave like short ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace win::controls {

class ListModel {
  public:
    static constexpr int kNone = -1;

    explicit ListModel(bool multipleSelection = false) : multiple_(multipleSelection) {}

    bool multipleSelection() const { return multiple_; }
    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }

    // Returns the new entry's index.
    int add(std::string_view text);
    // index -1 appends; returns the index, or kNone when index is beyond the end.
    int insert(int index, std::string_view text);
    // Returns the entries left, or kNone for an invalid index.
    int remove(int index);
    void clear();

    // Empty for an invalid index; check valid() first.
    std::string_view text(int index) const;
    LPARAM data(int index) const;
    bool setData(int index, LPARAM data);

    // Single selection: the selected entry or kNone. In a multiple-selection
    // list this is the caret entry, as the original answers there.
    int currentSelection() const;
    // -1 or an index beyond the end clears the selection; returns false then.
    bool setCurrentSelection(int index);

    bool isSelected(int index) const;
    // Multiple selection only; index -1 means every entry.
    bool setSelected(int index, bool selected);
    int selectedCount() const;
    // Writes up to max selected indices in ascending order; returns how many.
    int selectedItems(int* out, int max) const;

    int caret() const { return caret_; }
    void setCaret(int index);

    int topIndex() const { return top_; }
    // Keeps the top within [0, count - rows] so a full page stays visible.
    bool setTopIndex(int index, int visibleRows);
    // Scrolls the least amount that makes index visible.
    void ensureVisible(int index, int visibleRows);

    // First entry at or after start + 1 (wrapping) whose text begins with
    // prefix, ignoring case; exact compares the whole text. kNone when none.
    int find(std::string_view prefix, int start, bool exact) const;

  private:
    struct Item {
        std::string text;
        LPARAM data = 0;
        bool selected = false;
    };

    void afterRemoval(int index);

    std::vector<Item> items_;
    bool multiple_ = false;
    int selection_ = kNone;
    int caret_ = kNone;
    int top_ = 0;
};

}  // namespace win::controls
