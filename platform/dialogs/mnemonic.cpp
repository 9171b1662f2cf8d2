/*
 * Finds the character after the first unpaired '&' and compares it with a typed one, ignoring
 * case.
 */
#include "platform/dialogs/mnemonic.h"

#include <cctype>

namespace win::dialogs {

char MnemonicOf(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            // Steps over the second '&' as well, so "A&&B&C" gives 'C' and not 'B'.
            ++i;
            continue;
        }
        return text[i + 1];
    }
    return '\0';
}

bool MnemonicMatches(std::string_view text, char typed) {
    const char mnemonic = MnemonicOf(text);
    if (mnemonic == '\0' || typed == '\0')
        return false;
    return std::tolower(static_cast<unsigned char>(mnemonic)) ==
           std::tolower(static_cast<unsigned char>(typed));
}

}  // namespace win::dialogs
