#include "platform/gdi/scanline_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace win::gdi {
namespace {

// A code and its length in bits, in the order deflate writes them: least
// significant bit first.
struct Code {
    std::uint32_t bits = 0;
    int length = 0;
};

constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) {
        reversed = (reversed << 1) | (code & 1u);
        code >>= 1;
    }
    return reversed;
}

// The fixed literal/length code (RFC 1951, 3.2.6); Huffman codes are sent
// most significant bit first, so they are stored reversed.
constexpr Code FixedLiteral(int symbol) {
    if (symbol < 144)
        return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256)
        return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280)
        return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr Code kFinalFixedBlock = {0b011, 3};  // BFINAL, then BTYPE 01
constexpr Code kEndOfBlock = FixedLiteral(256);
constexpr std::size_t kShortestMatch = 3;
constexpr std::size_t kLongestMatch = 258;
constexpr std::size_t kWindowBytes = 32768;

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtraBits = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                    4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

constexpr std::array<Code, 256> kLiterals = [] {
    std::array<Code, 256> table{};
    for (int symbol = 0; symbol < 256; ++symbol)
        table[symbol] = FixedLiteral(symbol);
    return table;
}();

// A match length's symbol followed by its extra bits, for each length.
constexpr std::array<Code, kLongestMatch + 1> kLengths = [] {
    std::array<Code, kLongestMatch + 1> table{};
    for (int length = kShortestMatch; length <= static_cast<int>(kLongestMatch); ++length) {
        int i = static_cast<int>(kLengthBase.size()) - 1;
        while (kLengthBase[i] > length)
            --i;
        const Code symbol = FixedLiteral(257 + i);
        const auto extra = static_cast<std::uint32_t>(length - kLengthBase[i]);
        table[length] = {symbol.bits | extra << symbol.length, symbol.length + kLengthExtraBits[i]};
    }
    return table;
}();

// The fixed five-bit distance code followed by its extra bits.
Code DistanceCode(std::size_t distance) {
    int i = static_cast<int>(kDistanceBase.size()) - 1;
    while (static_cast<std::size_t>(kDistanceBase[i]) > distance)
        --i;
    const auto extra = static_cast<std::uint32_t>(distance - kDistanceBase[i]);
    return {Reversed(i, 5) | extra << 5, 5 + kDistanceExtraBits[i]};
}

class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void put(Code code) {
        pending_ |= static_cast<std::uint64_t>(code.bits) << filled_;
        filled_ += code.length;
        if (filled_ >= 32) {
            for (int byte = 0; byte < 4; ++byte) {
                out_.push_back(static_cast<std::uint8_t>(pending_));
                pending_ >>= 8;
            }
            filled_ -= 32;
        }
    }

    // The last byte is padded with zero bits.
    void finish() {
        for (; filled_ > 0; filled_ -= 8) {
            out_.push_back(static_cast<std::uint8_t>(pending_));
            pending_ >>= 8;
        }
        filled_ = 0;
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t pending_ = 0;
    int filled_ = 0;
};

// `count` (at least 3) bytes that repeat the bytes `distance` back.
void PutMatches(BitWriter& bits, std::size_t count, Code distance) {
    while (count > 0) {
        std::size_t length = std::min(count, kLongestMatch);
        // No match is shorter than three bytes: the last one keeps three.
        if (count > length && count - length < kShortestMatch)
            length = count - kShortestMatch;
        bits.put(kLengths[length]);
        bits.put(distance);
        count -= length;
    }
}

// A scanline as literals, with each run of one colour (bytes that repeat
// the pixel before) as matches three bytes back.
void PutScanline(BitWriter& bits, const std::vector<std::uint8_t>& line, Code pixelBack) {
    const std::uint8_t* bytes = line.data();
    const std::size_t size = line.size();
    for (std::size_t i = 0; i < size;) {
        std::size_t run = 0;
        if (i >= 3) {
            while (i + run < size && bytes[i + run] == bytes[i + run - 3])
                ++run;
        }
        if (run >= kShortestMatch) {
            PutMatches(bits, run, pixelBack);
            i += run;
        } else {
            bits.put(kLiterals[bytes[i]]);
            ++i;
        }
    }
}

void ToRgb(const std::uint32_t* pixels, std::size_t width, std::uint8_t* rgb) {
    for (std::size_t x = 0; x < width; ++x, rgb += 3) {
        rgb[0] = static_cast<std::uint8_t>(pixels[x] >> 16);
        rgb[1] = static_cast<std::uint8_t>(pixels[x] >> 8);
        rgb[2] = static_cast<std::uint8_t>(pixels[x]);
    }
}

}  // namespace

std::vector<std::uint8_t> DeflateScanlines(const Surface& surface) {
    const auto width = static_cast<std::size_t>(surface.width);
    const std::size_t stride = width * 3 + 1;      // the filter byte, then RGB
    std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    BitWriter bits(out);
    bits.put(kFinalFixedBlock);

    // A row the same as the one above is one match a row back, where the
    // window reaches that far.
    const bool rowAboveInReach = stride <= kWindowBytes;
    const Code rowBack = rowAboveInReach ? DistanceCode(stride) : Code{};
    const Code pixelBack = DistanceCode(3);
    std::vector<std::uint8_t> line(stride, 0);  // filter None
    uLong adler = adler32(0L, Z_NULL, 0);
    uLong lineAdler = adler;
    for (int y = 0; y < surface.height; ++y) {
        const std::uint32_t* pixels = surface.pixels.data() + static_cast<std::size_t>(y) * width;
        if (y > 0 && rowAboveInReach &&
            std::memcmp(pixels, pixels - width, width * sizeof *pixels) == 0) {
            PutMatches(bits, stride, rowBack);
        } else {
            ToRgb(pixels, width, line.data() + 1);
            lineAdler = adler32(adler32(0L, Z_NULL, 0), line.data(), static_cast<uInt>(stride));
            PutScanline(bits, line, pixelBack);
        }
        adler = adler32_combine(adler, lineAdler, static_cast<z_off_t>(stride));
    }
    bits.put(kEndOfBlock);
    bits.finish();
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

}  // namespace win::gdi
