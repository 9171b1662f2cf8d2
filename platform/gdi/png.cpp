#include "platform/gdi/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace win::gdi {

namespace {

// libpng reports errors by longjmp, so nothing here may need a destructor.
// Screenshots are read back by scripts and tests, not published: the fastest
// deflate level, rows unfiltered, speed before size.
bool WriteRows(std::FILE* file, const Surface& surface, png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width),
                 static_cast<png_uint_32>(surface.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::uint32_t* pixel = surface.pixels.data();
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x, ++pixel) {
            row[x * 3] = static_cast<png_byte>(*pixel >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(*pixel >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(*pixel);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const Surface& surface, const char* path) {
    if (!path || surface.width <= 0 || surface.height <= 0)
        return false;
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * 3);
    std::string temporary = std::string(path) + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = WriteRows(file, surface, row.data());
    // A full disk shows at the flush or the close, not only in a write.
    ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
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
