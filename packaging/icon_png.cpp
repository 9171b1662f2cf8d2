// Build tool: turns the program's icon (an XPM of the resources) into the
// PNG a desktop shows, magnified by a whole factor so the pixels stay crisp.
// Transparent pixels stay transparent.
//   tunnelix-icon-png ICON.xpm FACTOR OUT.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/resources/xpm.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "tunnelix-icon-png: %s\n", message.c_str());
    return 1;
}

// Each icon pixel becomes a square of factor by factor pixels, found again by integer division.
// With a 32-pixel-wide icon and factor 4, output pixel x = 9, y = 5 reads column 2 of row 1, index
// 34.
std::vector<png_byte> MagnifiedRgba(const win::res::XpmImage& icon, int factor) {
    const int width = icon.width * factor;
    const int height = icon.height * factor;
    std::vector<png_byte> rgba(static_cast<std::size_t>(width) * height * 4);
    std::size_t o = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p =
                icon.argb[static_cast<std::size_t>(y / factor) * icon.width + x / factor];
            // The packed pixel has alpha in its top byte, but PNG_FORMAT_RGBA wants it last:
            // 0x80FF0010 is stored as FF 00 10 80.
            rgba[o++] = static_cast<png_byte>(p >> 16);
            rgba[o++] = static_cast<png_byte>(p >> 8);
            rgba[o++] = static_cast<png_byte>(p);
            rgba[o++] = static_cast<png_byte>(p >> 24);
        }
    }
    return rgba;
}

// Whole or not at all: written beside the target and renamed over it.
bool WriteRgbaPng(const std::vector<png_byte>& rgba, int width, int height, const char* path) {
    png_image image;
    // libpng's simplified API expects a zeroed structure with its version set before any call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const std::string temporary = std::string(path) + ".part";
    // The zero stride means rows lie packed without padding, as MagnifiedRgba writes them; the
    // null colormap fits a format without a palette.
    const int ok = png_image_write_to_file(&image, temporary.c_str(), 0, rgba.data(), 0, nullptr);
    png_image_free(&image);
    // A failed write skips the rename, so an existing target stays as it was. The partial file is
    // removed on either failure.
    if (!ok || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return Fail("usage: tunnelix-icon-png ICON.xpm FACTOR OUT.png");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
        return Fail(std::string("cannot read ") + argv[1]);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    win::res::XpmImage icon;
    win::res::XpmError error;
    if (!win::res::ParseXpm(text, &icon, &error))
        return Fail(std::string(argv[1]) + ":" + std::to_string(error.line) + ": " + error.message);
    // atoi gives 0 for text that does not start with a number, which the range check then turns
    // down. The upper limit also bounds the size of the magnified buffer.
    const int factor = std::atoi(argv[2]);
    if (factor < 1 || factor > 16)
        return Fail("the factor must be 1 to 16");
    if (!WriteRgbaPng(MagnifiedRgba(icon, factor), icon.width * factor, icon.height * factor,
                      argv[3]))
        return Fail(std::string("cannot write ") + argv[3]);
    return 0;
}
