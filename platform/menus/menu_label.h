// An entry's text as it is shown: "&Open\tCtrl+O" is the label "Open" with
// O underlined and the shortcut "Ctrl+O" drawn on the right. "&&" is a plain
// ampersand.
#pragma once

#include <string>
#include <string_view>

namespace win::menus {

struct MenuLabel {
    std::string label;
    std::string shortcut;
    // Byte range of the underlined character in label; empty when there is none.
    std::size_t mnemonicStart = 0;
    std::size_t mnemonicLength = 0;
    char mnemonic = 0;  // lower-case ASCII letter or digit the user types; 0 for none
};

MenuLabel ParseMenuLabel(std::string_view text);

// Entry text that shows text as it stands: each '&' doubled, so a display
// string from elsewhere gains no mnemonic.
std::string LiteralMenuText(std::string_view text);

// The key a typed character selects, as MenuLabel::mnemonic holds it.
char MnemonicKey(unsigned int character);

}  // namespace win::menus
