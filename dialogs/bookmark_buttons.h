// Which of the Book Marks dialog's buttons each event enables and disables:
// one row per event, as the dialog's state table gives them.
#pragma once

#include "platform/base/types.h"

enum class ButtonSwitch : unsigned char { Keep, On, Off };

struct ButtonRow {
    ButtonSwitch ok;
    ButtonSwitch goTo;
    ButtonSwitch add;
    ButtonSwitch modify;
    ButtonSwitch remove;
    // "Move &Up" and "Move Do&wn" together.
    ButtonSwitch move;
};

namespace button_rows {
using enum ButtonSwitch;
// clang-format off
//                                               OK      Go To   Add     Modify  Delete  Move
inline constexpr ButtonRow kOpening{             On,     Off,    On,     Off,    Off,    Off};
inline constexpr ButtonRow kSelection{           Keep,   On,     Keep,   On,     On,     On};
inline constexpr ButtonRow kAddFirstPress{       Keep,   Off,    On,     Off,    Off,    Off};
inline constexpr ButtonRow kAddSecondPress{      On,     Keep,   On,     Off,    Keep,   Off};
inline constexpr ButtonRow kModifyFirstPress{    Off,    Off,    Off,    Keep,   Off,    Off};
inline constexpr ButtonRow kModifySecondPress{   On,     Keep,   On,     Off,    Keep,   Keep};
inline constexpr ButtonRow kCancelWhileModifying{On,     Keep,   On,     Off,    Keep,   Keep};
inline constexpr ButtonRow kCancelWhileAdding{   On,     Keep,   Keep,   Off,    Keep,   Keep};
inline constexpr ButtonRow kUnchanged{           Keep,   Keep,   Keep,   Keep,   Keep,   Keep};
// clang-format on
}  // namespace button_rows

void ApplyButtonRow(win::HWND dialog, const ButtonRow& row);

// With no line highlighted, "&Go To", "&Delete" and the moves have no
// bookmark to act on, nor "&Modify" outside a modification: they are
// disabled. A focus left on a disabled button goes back to the list.
void KeepButtonsOnHighlight(win::HWND dialog, bool lineHighlighted, bool modifying);
