// The zlib stream of a surface's pixels as 8-bit RGB PNG scanlines (filter
// None). Screens are mostly flat colour and rows that repeat the one above,
// which a general compressor spends most of a screenshot's time on: here a
// repeated row costs one comparison and a dozen codes, a run of one colour
// a code per 258 bytes, and anything else goes as it is.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/surface.h"

namespace win::gdi {

// RFC 1950 around one fixed-code RFC 1951 block, ready for a PNG's IDAT.
std::vector<std::uint8_t> DeflateScanlines(const Surface& surface);

}  // namespace win::gdi
