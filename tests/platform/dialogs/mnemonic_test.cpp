/*
 * Checks which character of a label its ampersand marks, and that matching a typed key against it
 * ignores case.
 */
#include "platform/dialogs/mnemonic.h"

#include <gtest/gtest.h>

namespace win::dialogs {
namespace {

TEST(Mnemonic, TheCharacterAfterASingleAmpersand) {
    struct Case {
        const char* text;
        char mnemonic;
    };
    // A doubled ampersand is a literal one and marks nothing; with no marked character the result
    // is '\0'.
    const Case cases[] = {
        {"&Connect", 'C'},
        {"C&ancel", 'a'},
        {"Fish && &Chips", 'C'},
        {"No mnemonic", '\0'},
        {"Trailing &", '\0'},
        {"&&", '\0'},
        {"", '\0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MnemonicOf(c.text), c.mnemonic) << c.text;
    EXPECT_TRUE(MnemonicMatches("C&ancel", 'A'));
    EXPECT_TRUE(MnemonicMatches("C&ancel", 'a'));
    EXPECT_FALSE(MnemonicMatches("C&ancel", 'c'));
    EXPECT_FALSE(MnemonicMatches("Fish && Chips", '&'));
}

}  // namespace
}  // namespace win::dialogs
