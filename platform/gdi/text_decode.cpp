/*
 * Turns text bytes into code points, choosing one encoding for the whole run. DecodeText first
 * looks for non-ASCII bytes, then has IsValidUtf8 check the run, and a single malformed sequence
 * sends all of it through the Windows-1252 table. Checking and decoding share DecodeOne, so they
 * cannot disagree about what is well formed.
 */
#include "platform/gdi/text_decode.h"

namespace win::gdi {
namespace {

// The length of the sequence a lead byte starts, 0 for a byte that cannot
// lead (a continuation byte, an overlong C0/C1 lead, or beyond U+10FFFF).
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes one sequence at bytes[i]; false when it is not well-formed UTF-8
// (truncated, overlong, a surrogate, or above U+10FFFF).
bool DecodeOne(std::string_view bytes, std::size_t* i, char32_t* out) {
    auto lead = static_cast<unsigned char>(bytes[*i]);
    int length = SequenceLength(lead);
    // This length check lets the loop below read continuation bytes without testing the end again.
    if (length == 0 || *i + length > bytes.size())
        return false;
    // The shift keeps the lead's payload bits: for length 3 the mask is 0x0F. E2 82 AC gives 2,
    // then 0x82, then 0x20AC.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        auto c = static_cast<unsigned char>(bytes[*i + k]);
        if (!IsContinuation(c))
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Two-byte sequences need no check, since leads C0 and C1 were already refused.
    if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
        return false;
    }
    *i += length;
    *out = cp;
    return true;
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char byte) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // Only 80 to 9F need the table; the other bytes equal their code points.
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    char32_t cp;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
        } else if (!DecodeOne(bytes, &i, &cp)) {
            return false;
        }
    }
    return true;
}

void DecodeText(std::string_view bytes, std::u32string* out) {
    out->clear();
    out->reserve(bytes.size());
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // ASCII reads the same in both encodings, so it skips the validation.
    if (ascii || !IsValidUtf8(bytes)) {
        for (char c : bytes)
            out->push_back(Windows1252ToUnicode(static_cast<unsigned char>(c)));
        return;
    }
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        // The result can be ignored because the run was validated above; on a failure i would not
        // advance and the loop would not end.
        DecodeOne(bytes, &i, &cp);
        out->push_back(cp);
    }
}

}  // namespace win::gdi
