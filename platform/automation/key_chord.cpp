/*
 * Turns chord text into modifier flags plus a virtual-key code, and tells which characters a
 * finished chord would type. ParseKeyChord peels modifier names off the front, one per '+', and
 * passes what remains to a lookup that answers 0 for an unknown key, which the caller sees as
 * nullopt. TypedBy takes a chord whatever its origin and keeps to keys whose character it can
 * name. Nothing is remembered between calls.
 */
#include "platform/automation/key_chord.h"

#include <cctype>

#include "platform/user/keys.h"

namespace win::automation {

namespace {

struct KeyName {
    const char* name;
    UINT vk;
};

constexpr KeyName kKeyNames[] = {
    {"enter", VK_RETURN},      {"return", VK_RETURN},   {"tab", VK_TAB},
    {"escape", VK_ESCAPE},     {"esc", VK_ESCAPE},      {"backspace", VK_BACK},
    {"space", VK_SPACE},       {"delete", VK_DELETE},   {"del", VK_DELETE},
    {"insert", VK_INSERT},     {"ins", VK_INSERT},      {"home", VK_HOME},
    {"end", VK_END},           {"pageup", VK_PRIOR},    {"pgup", VK_PRIOR},
    {"pagedown", VK_NEXT},     {"pgdn", VK_NEXT},       {"up", VK_UP},
    {"down", VK_DOWN},         {"left", VK_LEFT},       {"right", VK_RIGHT},
    {"period", VK_OEM_PERIOD}, {".", VK_OEM_PERIOD},    {"comma", VK_OEM_COMMA},
    {",", VK_OEM_COMMA},       {"minus", VK_OEM_MINUS}, {"-", VK_OEM_MINUS},
    {"shift", VK_SHIFT},       {"ctrl", VK_CONTROL},    {"alt", VK_MENU},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Tries one letter or digit, then F1 to F12, then the table; 0 means no such key. Virtual-key
// codes of letters and digits equal their uppercase ASCII characters, so "b" gives 'B' without a
// table row.
UINT KeyFromName(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(lower[0])));
    }
    // A lone "f" was already taken as a letter above. "f12" gives VK_F1 + 11, while "f0" and "f13"
    // give 0. The early return is sound only while no table name of two or three characters starts
    // with 'f'.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int number = 0;
        for (std::size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i]))) {
                return 0;
            }
            number = number * 10 + (lower[i] - '0');
        }
        return number >= 1 && number <= 12 ? VK_F1 + static_cast<UINT>(number - 1) : 0;
    }
    for (const KeyName& key : kKeyNames) {
        if (lower == key.name) {
            return key.vk;
        }
    }
    return 0;
}

// Only sets flags, so a modifier given twice changes nothing more.
bool ApplyModifier(std::string_view name, KeyChord* chord) {
    const std::string lower = Lower(name);
    if (lower == "shift") {
        chord->shift = true;
    } else if (lower == "ctrl" || lower == "control") {
        chord->ctrl = true;
    } else if (lower == "alt") {
        chord->alt = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view text) {
    KeyChord chord;
    // The last part is the key; "Ctrl++" is not needed, so '+' only separates.
    while (true) {
        const std::size_t plus = text.find('+');
        // A '+' at the very end stays in the key part: "Ctrl+" is looked up whole, matches no key
        // and gives nullopt.
        if (plus == std::string_view::npos || plus + 1 == text.size()) {
            break;
        }
        if (!ApplyModifier(text.substr(0, plus), &chord)) {
            return std::nullopt;
        }
        text.remove_prefix(plus + 1);
    }
    chord.vk = KeyFromName(text);
    if (chord.vk == 0) {
        return std::nullopt;
    }
    return chord;
}

std::string TypedBy(const KeyChord& chord) {
    if (chord.ctrl || chord.alt) {
        return {};
    }
    if (chord.vk >= 'A' && chord.vk <= 'Z') {
        // Letter codes are uppercase, so 'B' without Shift becomes 66 - 65 + 97 = 98, which is
        // 'b'.
        const char letter = static_cast<char>(chord.shift ? chord.vk : chord.vk - 'A' + 'a');
        return std::string(1, letter);
    }
    if (chord.vk >= '0' && chord.vk <= '9' && !chord.shift) {
        return std::string(1, static_cast<char>(chord.vk));
    }
    if (chord.vk == VK_SPACE) {
        return " ";
    }
    if (chord.vk == VK_OEM_PERIOD && !chord.shift) {
        return ".";
    }
    if (chord.vk == VK_OEM_COMMA && !chord.shift) {
        return ",";
    }
    if (chord.vk == VK_OEM_MINUS && !chord.shift) {
        return "-";
    }
    return {};
}

}  // namespace win::automation
