/*
 * Converts clipboard text between the program's form and the host's. On the way out the encoding
 * is settled first, for the text as a whole, and then CR LF is reduced to LF. On the way in the
 * bytes stay UTF-8 and only the line ends change.
 */
#include "platform/clipboard/host_text.h"

#include <cstdint>

namespace win::clipboard {
namespace {

// 0x80 to 0x9F of Windows-1252; the five unassigned bytes keep their C1 code
// points so that nothing is lost on the way out.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough because the callers' codes come from Windows-1252 and stay below 0x10000.
// For example, 0x20AC becomes E2 82 AC.
void AppendUtf8(std::uint32_t code, std::string* out) {
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (code >> 6)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (code >> 12)));
        out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F need the table; elsewhere the byte equals its code point, so 0xE9
        // becomes C3 A9.
        AppendUtf8(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b, &out);
    }
    return out;
}

// Length of the UTF-8 sequence that starts at bytes[i], or 0 when it is not
// a well-formed, shortest-form sequence of a scalar value.
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    std::uint32_t code;
    // Leads 0xC0 and 0xC1 are left out because they could only begin an overlong form, which is
    // why the check below skips length 2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at(i + k) & 0x3F);
    }
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

// One malformed sequence rejects the whole text. In "caf" followed by 0xE9, that byte announces
// three bytes but the text ends, so ProgramTextToHost reads all of it as Windows-1252.
bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string ProgramTextToHost(std::string_view program) {
    std::string utf8 = IsValidUtf8(program) ? std::string(program) : Windows1252ToUtf8(program);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR is kept.
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
            continue;
        out.push_back(utf8[i]);
    }
    return out;
}

std::string HostTextToProgram(std::string_view host) {
    // Text after a NUL could not be read back, since BlockText stops at the first one.
    host = host.substr(0, host.find('\0'));
    std::string out;
    out.reserve(host.size() + host.size() / 16);
    for (std::size_t i = 0; i < host.size(); ++i) {
        // An LF that already follows a CR gets no second one: "a\nb\r\nc" becomes "a\r\nb\r\nc".
        if (host[i] == '\n' && (i == 0 || host[i - 1] != '\r'))
            out.push_back('\r');
        out.push_back(host[i]);
    }
    return out;
}

}  // namespace win::clipboard
