/*
 * Turns field text into a port in one pass, without ever rejecting the input.
 */
#include "dialogs/port_text.h"

#include <cstdint>

int PortFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Kept modulo 65536 as it grows, so no length of digits can overflow.
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFF;
    // "-70" gives 65536 - 70 = 65466; the mask brings "-0" back from 65536 to 0.
    if (negative)
        value = (0x10000 - value) & 0xFFFF;
    return static_cast<int>(value);
}
