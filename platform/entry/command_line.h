// The command-line text WinMain receives: the arguments after the program
// name joined by single blanks, as the original platform hands it over.
#pragma once

#include <string>

namespace win::entry {

std::string CommandLineText(int argc, const char* const* argv);

}  // namespace win::entry
