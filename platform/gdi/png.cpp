/*
 * Writes a surface as an 8-bit RGB PNG and reads a PNG back into a surface. Writing builds the
 * chunks by hand around the data from DeflateScanlines, with zlib supplying the checksums, and
 * goes through a temporary file that is renamed at the end. Reading leaves the decoding to libpng
 * and packs its bytes into pixels.
 */
#include "platform/gdi/png.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/scanline_deflate.h"

namespace win::gdi {

namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Long image data goes in several chunks, each well within a chunk's limit.
constexpr std::size_t kLongestChunk = std::size_t{1} << 20;
constexpr unsigned char kRgb = 2;

// PNG stores its integers high byte first: 0x01020304 goes out as 1, 2, 3, 4.
void PutBigEndian(unsigned char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

bool PutChunk(std::FILE* file, const char* type, const unsigned char* data, std::size_t length) {
    unsigned char head[8];
    PutBigEndian(head, static_cast<std::uint32_t>(length));
    std::memcpy(head + 4, type, 4);
    // The checksum covers the type and the data but not the length, so it starts at head + 4.
    uLong crc = crc32(crc32(0L, Z_NULL, 0), head + 4, 4);
    // crc32 starts over when given no data.
    if (length > 0)
        crc = crc32(crc, data, static_cast<uInt>(length));
    unsigned char tail[4];
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head, 1, sizeof head, file) == sizeof head &&
           (length == 0 || std::fwrite(data, 1, length, file) == length) &&
           std::fwrite(tail, 1, sizeof tail, file) == sizeof tail;
}

// Screenshots are read back by scripts and tests and looked at, not
// published: speed before size.
bool WriteImage(std::FILE* file, const Surface& surface) {
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<std::uint32_t>(surface.width));
    PutBigEndian(header + 4, static_cast<std::uint32_t>(surface.height));
    header[8] = 8;  // bits per sample; compression, filter and interlace stay 0
    header[9] = kRgb;
    const std::vector<std::uint8_t> data = DeflateScanlines(surface);
    bool ok = std::fwrite(kSignature, 1, sizeof kSignature, file) == sizeof kSignature &&
              PutChunk(file, "IHDR", header, sizeof header);
    // Stops at the first failed write. For 2.5 MiB of data the chunks are 1, 1 and 0.5 MiB;
    // readers join them into one stream.
    for (std::size_t at = 0; ok && at < data.size(); at += kLongestChunk)
        ok = PutChunk(file, "IDAT", data.data() + at, std::min(kLongestChunk, data.size() - at));
    return ok && PutChunk(file, "IEND", nullptr, 0);
}

}  // namespace

bool WritePng(const Surface& surface, const char* path) {
    if (!path || surface.width <= 0 || surface.height <= 0)
        return false;
    // The image is built beside the target and renamed over it, so a failed write leaves a file
    // already at path as it was.
    std::string temporary = std::string(path) + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = WriteImage(file, surface);
    // A full disk shows at the flush or the close, not only in a write.
    ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
    // The close stands before the test of ok so that it runs even after a failed write.
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadPng(const char* path, Surface* surface) {
    if (!path || !surface)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return false;
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it: 3 bytes a
    // pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The caller's surface is first touched here, so a failed read leaves it unchanged.
    surface->resize(static_cast<int>(image.width), static_cast<int>(image.height));
    for (std::size_t i = 0; i < surface->pixels.size(); ++i) {
        // Bytes 0x12, 0x34, 0x56 become 0x00123456.
        surface->pixels[i] = (static_cast<std::uint32_t>(rgb[i * 3]) << 16) |
                             (static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    }
    return true;
}

}  // namespace win::gdi
