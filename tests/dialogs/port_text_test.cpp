// The port field's text as a number: what a user may type, and what a
// careless paste may hold.
#include "dialogs/port_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PortFromTextTest, ReadsTheLeadingNumberModulo65536) {
    struct Case {
        const char* text;
        int port;
    };
    const Case cases[] = {
        {"70", 70},
        {"", 0},
        {"gopher", 0},
        {"-", 0},
        {"+", 0},
        {"  \t7070", 7070},
        {"+71", 71},
        {"-1", 65535},
        {"-65535", 1},
        {"-65536", 0},
        {"65535", 65535},
        {"65536", 0},
        {"65606", 70},
        {"123456789", 52501},
        {"70abc", 70},
        {"70 71", 70},
        {" - 70", 0},
        {"\n70", 0},
        // More digits than any integer holds: 10^20 - 1 is 65535 modulo 65536.
        {"99999999999999999999", 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortFromText(c.text), c.port) << '"' << c.text << '"';
}

}  // namespace
