/*
 * Turns a VK_ name from a script into its key code. LookupVirtualKey searches the table of
 * irregular names first, then LookupNumbered works out the families whose codes run in sequence.
 * Matching is exact and case-sensitive, and *key is written only on success.
 */
#include "platform/menus/virtual_key_names.h"

namespace win::menus {
namespace {

struct KeyName {
    const char* name;
    WORD key;
};

constexpr KeyName kKeys[] = {
    {"VK_BACK", 0x08},      {"VK_TAB", 0x09},       {"VK_CLEAR", 0x0C},      {"VK_RETURN", 0x0D},
    {"VK_SHIFT", 0x10},     {"VK_CONTROL", 0x11},   {"VK_MENU", 0x12},       {"VK_PAUSE", 0x13},
    {"VK_CAPITAL", 0x14},   {"VK_ESCAPE", 0x1B},    {"VK_SPACE", 0x20},      {"VK_PRIOR", 0x21},
    {"VK_NEXT", 0x22},      {"VK_END", 0x23},       {"VK_HOME", 0x24},       {"VK_LEFT", 0x25},
    {"VK_UP", 0x26},        {"VK_RIGHT", 0x27},     {"VK_DOWN", 0x28},       {"VK_SELECT", 0x29},
    {"VK_PRINT", 0x2A},     {"VK_EXECUTE", 0x2B},   {"VK_SNAPSHOT", 0x2C},   {"VK_INSERT", 0x2D},
    {"VK_DELETE", 0x2E},    {"VK_HELP", 0x2F},      {"VK_MULTIPLY", 0x6A},   {"VK_ADD", 0x6B},
    {"VK_SEPARATOR", 0x6C}, {"VK_SUBTRACT", 0x6D},  {"VK_DECIMAL", 0x6E},    {"VK_DIVIDE", 0x6F},
    {"VK_NUMLOCK", 0x90},   {"VK_SCROLL", 0x91},    {"VK_OEM_1", 0xBA},      {"VK_OEM_PLUS", 0xBB},
    {"VK_OEM_COMMA", 0xBC}, {"VK_OEM_MINUS", 0xBD}, {"VK_OEM_PERIOD", 0xBE}, {"VK_OEM_2", 0xBF},
    {"VK_OEM_3", 0xC0},     {"VK_OEM_4", 0xDB},     {"VK_OEM_5", 0xDC},      {"VK_OEM_6", 0xDD},
    {"VK_OEM_7", 0xDE},
};

// VK_F1 to VK_F24, VK_NUMPAD0 to VK_NUMPAD9, and VK_A / VK_0 style names
// for the keys whose code is their character.
bool LookupNumbered(std::string_view name, WORD* key) {
    // Accepts one or two decimal digits. An empty rest fails, which lets "VK_F" fall through to
    // the letter rule below instead of being taken for a function key.
    auto number = [](std::string_view digits, int* value) {
        if (digits.empty() || digits.size() > 2)
            return false;
        *value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            *value = *value * 10 + (c - '0');
        }
        return true;
    };
    int n = 0;
    // The codes run on from 0x70: "VK_F5" gives 0x70 + 5 - 1 = 0x74, and F24 ends at 0x87. "VK_F0"
    // and "VK_F25" are refused by the range test.
    if (name.starts_with("VK_F") && number(name.substr(4), &n) && n >= 1 && n <= 24) {
        *key = static_cast<WORD>(0x70 + n - 1);
        return true;
    }
    // "VK_NUMPAD7" gives 0x67. Two digits pass the parser, so n <= 9 is needed to refuse
    // "VK_NUMPAD10".
    if (name.starts_with("VK_NUMPAD") && number(name.substr(9), &n) && n <= 9) {
        *key = static_cast<WORD>(0x60 + n);
        return true;
    }
    // The length test keeps this to a single character after the prefix: "VK_A" gives 0x41, while
    // "VK_a" and "VK_AB" are unknown.
    if (name.size() == 4 && name.starts_with("VK_")) {
        char c = name[3];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            *key = static_cast<WORD>(c);
            return true;
        }
    }
    return false;
}

}  // namespace

bool LookupVirtualKey(std::string_view name, WORD* key) {
    for (const KeyName& entry : kKeys) {
        if (name == entry.name) {
            *key = entry.key;
            return true;
        }
    }
    return LookupNumbered(name, key);
}

}  // namespace win::menus
