/*
 * Builds the text for a key press from modifier prefixes in a fixed order and a base name, which
 * comes from the code itself or from a table.
 */
#include "examples/demo/key_names.h"

#include "platform/user/keys.h"

namespace demo {

namespace {

struct KeyName {
    win::UINT vk;
    const char* name;
};

constexpr KeyName kNames[] = {
    {win::VK_RETURN, "Enter"},      {win::VK_TAB, "Tab"},       {win::VK_ESCAPE, "Escape"},
    {win::VK_BACK, "Backspace"},    {win::VK_SPACE, "Space"},   {win::VK_DELETE, "Delete"},
    {win::VK_INSERT, "Insert"},     {win::VK_HOME, "Home"},     {win::VK_END, "End"},
    {win::VK_PRIOR, "PageUp"},      {win::VK_NEXT, "PageDown"}, {win::VK_UP, "Up"},
    {win::VK_DOWN, "Down"},         {win::VK_LEFT, "Left"},     {win::VK_RIGHT, "Right"},
    {win::VK_OEM_PERIOD, "Period"}, {win::VK_SHIFT, "Shift"},   {win::VK_CONTROL, "Ctrl"},
    {win::VK_MENU, "Alt"},
};

// Letter and digit key codes equal their ASCII characters. F keys count from VK_F1, so VK_F1 + 4
// gives "F5". A code found nowhere still gets a name, such as "key 200".
std::string BaseName(win::UINT vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        return std::string(1, static_cast<char>(vk));
    }
    if (vk >= win::VK_F1 && vk <= win::VK_F12) {
        return std::string("F").append(std::to_string(vk - win::VK_F1 + 1));
    }
    for (const KeyName& key : kNames) {
        if (key.vk == vk) {
            return key.name;
        }
    }
    return std::string("key ").append(std::to_string(vk));
}

}  // namespace

std::string KeyPressName(win::UINT vk, bool ctrl, bool shift, bool alt) {
    std::string name;
    // A modifier takes no prefixes, otherwise pressing Ctrl would read "Ctrl+Ctrl".
    const bool isModifier = vk == win::VK_CONTROL || vk == win::VK_SHIFT || vk == win::VK_MENU;
    if (!isModifier) {
        name += ctrl ? "Ctrl+" : "";
        name += alt ? "Alt+" : "";
        name += shift ? "Shift+" : "";
    }
    return name + BaseName(vk);
}

}  // namespace demo
