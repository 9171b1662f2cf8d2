// A port as the New Gopher dialog reads it from its field.
#pragma once

#include <string_view>

// Leading blanks and tabs skipped, an optional sign, then the digits up to
// the first other character (0 when there are none), taken modulo 65536:
// "-1" is 65535, "65606" is 70, "gopher" is 0.
int PortFromText(std::string_view text);
