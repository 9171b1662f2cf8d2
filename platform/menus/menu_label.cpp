/*
 * Splits raw entry text into label, shortcut and mnemonic, and escapes text that must show its
 * ampersands. ParseMenuLabel cuts at the first tab and then copies the label byte by byte, taking
 * out the '&' markers. MnemonicKey reduces both marked and typed characters to one form, so the
 * two can be compared directly.
 */
#include "platform/menus/menu_label.h"

namespace win::menus {
namespace {

// The length of the UTF-8 sequence that a lead byte announces, so a non-ASCII
// mnemonic is underlined whole; a stray byte counts alone.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    // Lead bytes start at 0xC2 because 0xC0 and 0xC1 begin no valid UTF-8 sequence. The byte 0xC3
    // announces two bytes.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (at + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

}  // namespace

char MnemonicKey(unsigned int character) {
    if (character >= 'A' && character <= 'Z')
        return static_cast<char>(character - 'A' + 'a');
    if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9'))
        return static_cast<char>(character);
    return 0;
}

MenuLabel ParseMenuLabel(std::string_view text) {
    MenuLabel result;
    std::size_t tab = text.find('\t');
    // Without a tab, npos makes substr take the whole text.
    std::string_view label = text.substr(0, tab);
    if (tab != std::string_view::npos)
        result.shortcut = std::string(text.substr(tab + 1));
    bool marked = false;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // A lone '&' at the very end has nothing to mark and is shown as it is.
        if (label[i] != '&' || i + 1 >= label.size()) {
            result.label.push_back(label[i]);
            continue;
        }
        ++i;
        // Only the first marker counts: "&Save && E&xit" becomes "Save & Exit" with mnemonic 's';
        // the '&' before x vanishes without effect.
        if (label[i] == '&' || marked) {
            result.label.push_back(label[i]);
            continue;
        }
        marked = true;
        std::size_t length = CharacterLength(label, i);
        result.mnemonicStart = result.label.size();
        result.mnemonicLength = length;
        // A non-ASCII character is underlined but gets mnemonic 0, so no key selects it.
        result.mnemonic = MnemonicKey(static_cast<unsigned char>(label[i]));
        result.label.append(label.substr(i, length));
        // The loop's own ++i steps past the last byte.
        i += length - 1;
    }
    return result;
}

// "R&D" becomes "R&&D", which ParseMenuLabel turns back into "R&D".
std::string LiteralMenuText(std::string_view text) {
    std::string literal;
    literal.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            literal.push_back('&');
        literal.push_back(c);
    }
    return literal;
}

}  // namespace win::menus
