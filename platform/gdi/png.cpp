#include "platform/gdi/png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace win::gdi {

bool WritePng(const Surface& surface, const char* path) {
    if (!path || surface.width <= 0 || surface.height <= 0)
        return false;
    std::vector<png_byte> rgb(static_cast<std::size_t>(surface.width) * surface.height * 3);
    std::size_t o = 0;
    for (std::uint32_t p : surface.pixels) {
        rgb[o++] = static_cast<png_byte>(p >> 16);
        rgb[o++] = static_cast<png_byte>(p >> 8);
        rgb[o++] = static_cast<png_byte>(p);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    // Screenshots are read back by scripts and tests, not published: speed
    // matters more than size.
    image.flags = PNG_IMAGE_FLAG_FAST;
    std::string temporary = std::string(path) + ".part";
    // libpng checks the stream for write errors (a full disk) before it reports success.
    int ok = png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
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
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    surface->resize(static_cast<int>(image.width), static_cast<int>(image.height));
    for (std::size_t i = 0; i < surface->pixels.size(); ++i) {
        surface->pixels[i] = (static_cast<std::uint32_t>(rgb[i * 3]) << 16) |
                             (static_cast<std::uint32_t>(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
    }
    return true;
}

}  // namespace win::gdi
