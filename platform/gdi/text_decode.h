// How the layer reads text bytes: a run that is valid UTF-8 is UTF-8,
// anything else is Windows-1252 (the program's own ANSI strings).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win::gdi {

bool IsValidUtf8(std::string_view bytes);
// Replaces out with the code points of bytes.
void DecodeText(std::string_view bytes, std::u32string* out);
// The Unicode code point of one Windows-1252 byte; the five unassigned
// bytes map to the C1 control of the same value.
char32_t Windows1252ToUnicode(unsigned char byte);

}  // namespace win::gdi
