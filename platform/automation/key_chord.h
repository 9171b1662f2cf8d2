// Key combinations as scripts write them: "Ctrl+B", "Shift+Tab", "Alt+F4",
// "Down", "Enter", "F1", "." ... Names ignore case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace win::automation {

struct KeyChord {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    UINT vk = 0;
};

std::optional<KeyChord> ParseKeyChord(std::string_view text);

// What a real keyboard types with this chord ("b", "B", " ", "."), or
// nothing: commands (Ctrl, Alt) and keys without a character type nothing.
std::string TypedBy(const KeyChord& chord);

}  // namespace win::automation
