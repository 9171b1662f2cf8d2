// Arbitrary text as an XPM image: a read that succeeds yields exactly one
// pixel per cell and a hotspot inside the image; one that fails says where.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/resources/xpm.h"
#include "tests/fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    win::res::XpmImage image;
    win::res::XpmError error;
    if (!win::res::ParseXpm(text, &image, &error)) {
        Require(!error.message.empty() && error.line >= 0);
        return 0;
    }
    Require(image.width > 0 && image.height > 0);
    Require(image.argb.size() ==
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    if (image.hasHotspot) {
        Require(image.hotX >= 0 && image.hotX < image.width);
        Require(image.hotY >= 0 && image.hotY < image.height);
    }
    for (const std::uint32_t pixel : image.argb)
        Require(pixel == 0 || (pixel >> 24) == 0xFF);
    std::uint32_t offending = 0;
    if (!win::res::UsesOnlyVgaColors(image, &offending))
        Require(offending <= 0xFFFFFF);
    return 0;
}
