/*
 * Turns the text of an XPM image into pixels. The string literals are collected first, each with
 * its line number, and are then used by position: the values line, the colour lines that fill a
 * palette, and one line per pixel row looked up in that palette. The first problem found ends the
 * parse with a line number and a message. The VGA table serves twice, to resolve colour names and
 * to check the colours of a finished image.
 */
#include "platform/resources/xpm.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace win::res {
namespace {

// Checked before the pixel buffer is sized. The limits also keep the int arithmetic small: with at
// most 4 characters per pixel, a row is no longer than 4096 * 4 = 16384 characters.
constexpr int kMaxSide = 4096;
constexpr int kMaxColors = 65536;

struct Literal {
    std::string text;
    int line;
};

// The string literals of the C array, in order; comments are skipped.
bool Literals(std::string_view text, std::vector<Literal>* out, XpmError* error) {
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                *error = {line, "unterminated comment"};
                return false;
            }
            line += static_cast<int>(std::count(text.begin() + i, text.begin() + end, '\n'));
            i = end + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            // Steps back so that the outer loop meets the newline itself and counts it.
            --i;
        } else if (c == '"') {
            Literal lit{{}, line};
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\n') {
                    *error = {line, "string runs past the end of the line"};
                    return false;
                }
                // The backslash is dropped and the next character kept as it stands, so an escaped
                // quote does not end the string.
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                lit.text.push_back(text[i]);
            }
            if (i >= text.size()) {
                *error = {line, "unterminated string"};
                return false;
            }
            out->push_back(std::move(lit));
        }
    }
    return true;
}

struct NamedColor {
    const char* name;
    std::uint32_t rgb;
};

constexpr NamedColor kVga[] = {
    {"black", 0x000000}, {"maroon", 0x800000},  {"green", 0x008000}, {"olive", 0x808000},
    {"navy", 0x000080},  {"purple", 0x800080},  {"teal", 0x008080},  {"silver", 0xC0C0C0},
    {"gray", 0x808080},  {"red", 0xFF0000},     {"lime", 0x00FF00},  {"yellow", 0xFFFF00},
    {"blue", 0x0000FF},  {"fuchsia", 0xFF00FF}, {"aqua", 0x00FFFF},  {"white", 0xFFFFFF},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One channel from its hex digits, scaled to 8 bits.
bool Channel(std::string_view digits, std::uint32_t* value) {
    unsigned v = 0;
    for (char c : digits) {
        int h = HexValue(c);
        if (h < 0)
            return false;
        v = v * 16 + static_cast<unsigned>(h);
    }
    // The largest value is 15, 255 or 65535 for 1, 2 or 4 digits; adding half of it rounds to the
    // nearest result. The digit 8 gives (8 * 255 + 7) / 15 = 136 (0x88), and 8000 gives 128
    // (0x80).
    unsigned max = (1u << (4 * digits.size())) - 1;
    *value = (v * 255 + max / 2) / max;
    return true;
}

// Case is ignored. "none" becomes 0 and every other colour gets alpha 0xFF, so black (0xFF000000)
// stays distinct from transparent. *argb is set only on success.
bool ParseColor(std::string_view colour, std::uint32_t* argb) {
    std::string name = Lower(colour);
    if (name == "none") {
        *argb = 0;
        return true;
    }
    if (!name.empty() && name[0] == '#') {
        std::string_view hex(name);
        hex.remove_prefix(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 12)
            return false;
        std::size_t n = hex.size() / 3;
        std::uint32_t r, g, b;
        if (!Channel(hex.substr(0, n), &r) || !Channel(hex.substr(n, n), &g) ||
            !Channel(hex.substr(2 * n, n), &b)) {
            return false;
        }
        *argb = 0xFF000000u | (r << 16) | (g << 8) | b;
        return true;
    }
    if (name == "grey")
        name = "gray";
    for (const NamedColor& c : kVga) {
        if (name == c.name) {
            *argb = 0xFF000000u | c.rgb;
            return true;
        }
    }
    return false;
}

bool IsKey(const std::string& w) {
    return w == "c" || w == "m" || w == "g" || w == "g4" || w == "s";
}

// The colour value of an entry's visual keys: 'c' preferred.
bool EntryColor(std::string_view keysAndValues, std::string* value) {
    std::istringstream in{std::string(keysAndValues)};
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    std::map<std::string, std::string> values;
    // A value runs up to the next key word, so one with blanks stays whole: "s back c light blue"
    // gives s = "back" and c = "light blue". A key without a value makes the entry bad; a repeated
    // key keeps its last value.
    for (std::size_t i = 0; i < words.size();) {
        if (!IsKey(words[i]))
            return false;
        std::string key = words[i++], v;
        while (i < words.size() && !IsKey(words[i]))
            v += (v.empty() ? "" : " ") + words[i++];
        if (v.empty())
            return false;
        values[key] = v;
    }
    // The 's' key is parsed but names no colour, so an entry with only that key fails.
    for (const char* key : {"c", "m", "g", "g4"}) {
        auto it = values.find(key);
        if (it != values.end()) {
            *value = it->second;
            return true;
        }
    }
    return false;
}

}  // namespace

// The image is reset first and filled as parsing goes on, so its contents count only when true is
// returned. A null error is allowed.
bool ParseXpm(std::string_view text, XpmImage* image, XpmError* error) {
    XpmError ignored;
    if (!error)
        error = &ignored;
    *image = XpmImage{};
    std::vector<Literal> lits;
    if (!Literals(text, &lits, error))
        return false;
    if (lits.empty()) {
        *error = {1, "no XPM data (expected a C array of strings)"};
        return false;
    }
    std::istringstream values(lits[0].text);
    int w = 0, h = 0, colors = 0, cpp = 0;
    if (!(values >> w >> h >> colors >> cpp) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        colors <= 0 || colors > kMaxColors || cpp <= 0 || cpp > 4) {
        *error = {lits[0].line, "bad values line (width height colours chars-per-pixel)"};
        return false;
    }
    int hx, hy;
    // The hotspot is optional: unless two more numbers follow, it stays unset and the values line
    // is still good.
    if (values >> hx >> hy) {
        if (hx < 0 || hy < 0 || hx >= w || hy >= h) {
            *error = {lits[0].line, "hotspot outside the image"};
            return false;
        }
        image->hasHotspot = true;
        image->hotX = hx;
        image->hotY = hy;
    }
    // Keeps the indexing below within lits; strings after the last pixel row are ignored. An image
    // with 2 colours and 16 rows needs 1 + 2 + 16 = 19 strings.
    if (lits.size() < static_cast<std::size_t>(1 + colors + h)) {
        *error = {lits.back().line,
                  "the image has fewer colour or pixel lines than its values line says"};
        return false;
    }
    // The transparent std::less<> lets the pixel loop look up string_view keys without building a
    // string for each pixel.
    std::map<std::string, std::uint32_t, std::less<>> palette;
    for (int i = 0; i < colors; ++i) {
        const Literal& c = lits[1 + i];
        std::string colour;
        // The key is the first cpp characters, cut by position because a blank can be part of it.
        if (c.text.size() < static_cast<std::size_t>(cpp) ||
            !EntryColor(std::string_view(c.text).substr(cpp), &colour)) {
            *error = {c.line, "bad colour line"};
            return false;
        }
        std::uint32_t argb;
        if (!ParseColor(colour, &argb)) {
            *error = {c.line, "unknown colour '" + colour + "'"};
            return false;
        }
        if (!palette.emplace(c.text.substr(0, cpp), argb).second) {
            *error = {c.line, "colour '" + c.text.substr(0, cpp) + "' defined twice"};
            return false;
        }
    }
    image->width = w;
    image->height = h;
    image->argb.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const Literal& row = lits[1 + colors + y];
        if (row.text.size() != static_cast<std::size_t>(w * cpp)) {
            *error = {row.line, "pixel row is " + std::to_string(row.text.size()) +
                                    " characters long, expected " + std::to_string(w * cpp)};
            return false;
        }
        std::string_view pixels(row.text);
        for (int x = 0; x < w; ++x) {
            auto it = palette.find(pixels.substr(static_cast<std::size_t>(x * cpp), cpp));
            if (it == palette.end()) {
                *error = {row.line, "pixel '" +
                                        row.text.substr(static_cast<std::size_t>(x * cpp), cpp) +
                                        "' is not in the colour table"};
                return false;
            }
            image->argb[static_cast<std::size_t>(y) * w + x] = it->second;
        }
    }
    return true;
}

// Transparent pixels are skipped. The scan stops at the first colour outside the table and writes
// *offending only then; offending may be null.
bool UsesOnlyVgaColors(const XpmImage& image, std::uint32_t* offending) {
    for (std::uint32_t p : image.argb) {
        if ((p >> 24) == 0)
            continue;
        std::uint32_t rgb = p & 0xFFFFFF;
        bool known = std::any_of(std::begin(kVga), std::end(kVga),
                                 [&](const NamedColor& c) { return c.rgb == rgb; });
        if (!known) {
            if (offending)
                *offending = rgb;
            return false;
        }
    }
    return true;
}

}  // namespace win::res
