// Arbitrary bytes through the display-text decoder, checked against an
// independent reading of the Unicode table of well-formed UTF-8 sequences.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi/text_decode.h"
#include "tests/fuzz/require.h"

namespace {

// A position past the end counts as a mismatch, which is how a sequence cut off by the end of the
// text is found malformed.
bool Within(std::string_view bytes, std::size_t at, unsigned low, unsigned high) {
    if (at >= bytes.size())
        return false;
    const auto c = static_cast<unsigned char>(bytes[at]);
    return c >= low && c <= high;
}

// The length of the well-formed sequence at bytes[i], or 0 (Unicode table 3-7).
std::size_t WellFormedLength(std::string_view bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // Checks positions from up to, but not including, count, where count is the length of the
    // whole sequence. tail(2, 3) looks at byte 2 alone, because the caller has already checked
    // byte 1 against a narrower range.
    const auto tail = [&](std::size_t from, std::size_t count) {
        for (std::size_t k = from; k < count; ++k) {
            if (!Within(bytes, i + k, 0x80, 0xBF))
                return false;
        }
        return true;
    };
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out: they could only encode ASCII in two bytes, and they fall through to
    // the final 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return tail(1, 2) ? 2 : 0;
    // A second byte below A0 would spell a value under U+0800, which fits in two bytes.
    if (lead == 0xE0)
        return Within(bytes, i + 1, 0xA0, 0xBF) && tail(2, 3) ? 3 : 0;
    // A second byte above 9F would give a surrogate, U+D800 to U+DFFF.
    if (lead == 0xED)
        return Within(bytes, i + 1, 0x80, 0x9F) && tail(2, 3) ? 3 : 0;
    if (lead >= 0xE1 && lead <= 0xEF)
        return tail(1, 3) ? 3 : 0;
    // A second byte below 90 would give a value under U+10000, which fits in three bytes.
    if (lead == 0xF0)
        return Within(bytes, i + 1, 0x90, 0xBF) && tail(2, 4) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return tail(1, 4) ? 4 : 0;
    // A second byte above 8F would pass U+10FFFF, the last code point.
    if (lead == 0xF4)
        return Within(bytes, i + 1, 0x80, 0x8F) && tail(2, 4) ? 4 : 0;
    return 0;
}

// Empty text is well formed. Each step moves on by at least one byte, so the loop ends.
bool WellFormed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = WellFormedLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Encodes the decoder's result again so it can be compared with the input bytes. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string Utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Windows-1252 keeps ASCII and Latin-1 above 0x9F; 0x80..0x9F are
// punctuation and letters above U+00FF except the five unassigned bytes.
bool IsWindows1252Reading(unsigned char byte, char32_t cp) {
    if (byte < 0x80 || byte >= 0xA0)
        return cp == byte;
    const bool unassigned =
        byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
    return unassigned ? cp == byte : cp > 0xFF && cp < 0x10000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool wellFormed = WellFormed(bytes);
    Require(win::gdi::IsValidUtf8(bytes) == wellFormed);

    // Starting with old content shows whether the decoder replaces the string or appends to it.
    // Empty input must leave it empty.
    std::u32string decoded = U"stale";
    win::gdi::DecodeText(bytes, &decoded);
    if (wellFormed) {
        Require(Utf8(decoded) == bytes);
        return 0;
    }
    // One malformed sequence turns the whole text over to the single-byte reading, so there is one
    // character for each byte, including those of sequences that were well formed.
    Require(decoded.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        Require(IsWindows1252Reading(static_cast<unsigned char>(bytes[i]), decoded[i]));
    return 0;
}
