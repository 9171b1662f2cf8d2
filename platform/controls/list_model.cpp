/*
 * Holds the entries of a list and the indices that refer to them: the selected entry, the caret
 * and the top row. Insertions and removals adjust the selection and caret so that they follow
 * their entries. Single-selection lists keep their choice in selection_, while multiple-selection
 * lists use a flag in each item, and the query methods pick between the two by multiple_. The
 * model knows nothing of window size, so scrolling calls take the number of visible rows.
 */
#include "platform/controls/list_model.h"

#include <algorithm>
#include <cctype>

namespace win::controls {

namespace {

bool EqualIgnoringCase(char a, char b) {
    // The casts matter: tolower is undefined for negative char values.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, since this form of std::equal does not check the end of text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), EqualIgnoringCase);
}

}  // namespace

int ListModel::add(std::string_view text) {
    return insert(-1, text);
}

int ListModel::insert(int index, std::string_view text) {
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return kNone;
    // Done before the indices move, so if it throws bad_alloc the selection and caret stay as they
    // were.
    items_.insert(items_.begin() + index, Item{std::string(text), 0, false});
    // An entry put at or before the selected one pushes it down. kNone is -1 and index is at least
    // 0 here, so no selection stays no selection.
    if (selection_ >= index)
        ++selection_;
    if (caret_ >= index)
        ++caret_;
    return index;
}

int ListModel::remove(int index) {
    if (!valid(index))
        return kNone;
    items_.erase(items_.begin() + index);
    afterRemoval(index);
    return count();
}

void ListModel::afterRemoval(int index) {
    if (selection_ == index) {
        // Removing the selected entry leaves nothing selected; the next entry does not inherit the
        // selection.
        selection_ = kNone;
    } else if (selection_ > index) {
        --selection_;
    }
    if (caret_ >= count() || (caret_ == index && !multiple_)) {
        caret_ = multiple_ && count() > 0 ? count() - 1 : kNone;
    } else if (caret_ > index) {
        --caret_;
    }
    top_ = std::clamp(top_, 0, std::max(0, count() - 1));
}

void ListModel::clear() {
    items_.clear();
    selection_ = kNone;
    caret_ = kNone;
    top_ = 0;
}

std::string_view ListModel::text(int index) const {
    // The view refers to the stored string, so it must not be kept across a change to the list.
    return valid(index) ? std::string_view(items_[index].text) : std::string_view();
}

LPARAM ListModel::data(int index) const {
    return valid(index) ? items_[index].data : 0;
}

bool ListModel::setData(int index, LPARAM data) {
    if (!valid(index))
        return false;
    items_[index].data = data;
    return true;
}

int ListModel::currentSelection() const {
    return multiple_ ? caret_ : selection_;
}

bool ListModel::setCurrentSelection(int index) {
    if (multiple_)
        return false;
    if (!valid(index)) {
        selection_ = kNone;
        return false;
    }
    selection_ = index;
    caret_ = index;
    return true;
}

bool ListModel::isSelected(int index) const {
    if (!valid(index))
        return false;
    return multiple_ ? items_[index].selected : index == selection_;
}

bool ListModel::setSelected(int index, bool selected) {
    if (!multiple_)
        return false;
    if (index == -1) {
        // Setting every entry leaves the caret where it is, unlike setting a single one.
        for (auto& item : items_)
            item.selected = selected;
        return true;
    }
    if (!valid(index))
        return false;
    items_[index].selected = selected;
    caret_ = index;
    return true;
}

int ListModel::selectedCount() const {
    if (!multiple_)
        return selection_ == kNone ? 0 : 1;
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

int ListModel::selectedItems(int* out, int max) const {
    int written = 0;
    for (int i = 0; i < count() && written < max; ++i) {
        if (isSelected(i))
            out[written++] = i;
    }
    return written;
}

void ListModel::setCaret(int index) {
    if (valid(index))
        caret_ = index;
}

bool ListModel::setTopIndex(int index, int visibleRows) {
    if (!valid(index))
        return false;
    // With 10 entries and 4 rows the last top is 6, so asking for 8 gives 6.
    top_ = std::clamp(index, 0, std::max(0, count() - std::max(1, visibleRows)));
    return true;
}

void ListModel::ensureVisible(int index, int visibleRows) {
    if (!valid(index))
        return;
    visibleRows = std::max(1, visibleRows);
    if (index < top_) {
        top_ = index;
    } else if (index >= top_ + visibleRows) {
        // Puts index on the bottom row: entry 9 with 4 rows gives a top of 6.
        top_ = index - visibleRows + 1;
    }
}

int ListModel::find(std::string_view prefix, int start, bool exact) const {
    const int n = count();
    if (n == 0)
        return kNone;
    const int first = valid(start) ? start + 1 : 0;
    for (int step = 0; step < n; ++step) {
        // Wraps past the end and tests start itself last: 5 entries with start 3 are tried as 4,
        // 0, 1, 2, 3. A sole match is therefore found again.
        const int i = (first + step) % n;
        const std::string_view t = items_[i].text;
        if (exact ? t.size() == prefix.size() && StartsWithIgnoringCase(t, prefix)
                  : StartsWithIgnoringCase(t, prefix)) {
            return i;
        }
    }
    return kNone;
}

}  // namespace win::controls
