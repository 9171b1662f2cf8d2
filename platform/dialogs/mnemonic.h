// Mnemonics: the character after a single '&' in a control's text ("&&" is a
// plain '&'), matched without regard to case.
#pragma once

#include <string_view>

namespace win::dialogs {

// The mnemonic character of text, or '\0' when it has none.
char MnemonicOf(std::string_view text);
bool MnemonicMatches(std::string_view text, char typed);

}  // namespace win::dialogs
