/*
 * Changes letter case in place, so the byte count stays the same. One pass over the whole buffer
 * first decides how to read it, and a single malformed sequence switches all of it to the
 * single-byte table. The Buff functions take a byte count and go on past zero bytes, while the
 * other two measure a terminated string. All four share one converter and accept a null text.
 */
#include "platform/user/ansi_case.h"

#include <cstring>

namespace win {
namespace {

// Reads the sequence length from the lead byte, then checks that the bytes after it have the form
// 10xxxxxx.
bool isValidUtf8(const unsigned char* s, UINT n) {
    for (UINT i = 0; i < n;) {
        unsigned char c = s[i];
        UINT extra;
        if (c < 0x80) {
            extra = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // Counts the bytes left, lead byte included. A final 0xC3 has n - i = 1 and extra = 1, so
        // it fails before the loop below could read past the end.
        if (n - i <= extra)
            return false;
        for (UINT k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

// ASCII and the Latin-1 letters, shared by both readings of the bytes.
unsigned char convertLatin1(unsigned char c, bool toLower) {
    if (toLower) {
        // 0xD7 and, below, 0xF7 are the multiplication and division signs, which lie among the
        // letters 0x20 apart.
        bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
        return upper ? static_cast<unsigned char>(c + 0x20) : c;
    }
    bool lower = (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
    return lower ? static_cast<unsigned char>(c - 0x20) : c;
}

// Windows-1252 letters that have a case partner outside the Latin-1 block.
struct Pair {
    unsigned char upper, lower;
};
// These pairs are not 0x20 apart, so the shared arithmetic cannot reach them.
constexpr Pair kExtraPairs[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

unsigned char convert1252(unsigned char c, bool toLower) {
    for (Pair p : kExtraPairs) {
        if (toLower && c == p.upper)
            return p.lower;
        if (!toLower && c == p.lower)
            return p.upper;
    }
    return convertLatin1(c, toLower);
}

UINT convert(LPSTR text, UINT n, bool toLower) {
    auto* s = reinterpret_cast<unsigned char*>(text);
    if (!isValidUtf8(s, n)) {
        for (UINT i = 0; i < n; ++i)
            s[i] = convert1252(s[i], toLower);
        return n;
    }
    for (UINT i = 0; i < n; ++i) {
        if (s[i] < 0x80) {
            s[i] = convertLatin1(s[i], toLower);
        } else if (s[i] == 0xC3 && i + 1 < n) {
            // U+00C0..U+00FF: the Latin-1 code is the second byte + 0x40.
            auto latin = static_cast<unsigned char>(s[i + 1] + 0x40);
            // For C3 89 the code is 0x89 + 0x40 = 0xC9, lower case 0xE9, stored as 0xA9: C3 A9.
            // Both cases share the lead byte C3, so only the second byte changes.
            s[i + 1] = static_cast<unsigned char>(convertLatin1(latin, toLower) - 0x40);
            ++i;
        }
    }
    return n;
}

}  // namespace

UINT AnsiLowerBuff(LPSTR text, UINT length) {
    return text != nullptr ? convert(text, length, true) : 0;
}

UINT AnsiUpperBuff(LPSTR text, UINT length) {
    return text != nullptr ? convert(text, length, false) : 0;
}

LPSTR AnsiLower(LPSTR text) {
    if (text != nullptr)
        convert(text, static_cast<UINT>(std::strlen(text)), true);
    return text;
}

LPSTR AnsiUpper(LPSTR text) {
    if (text != nullptr)
        convert(text, static_cast<UINT>(std::strlen(text)), false);
    return text;
}

}  // namespace win
