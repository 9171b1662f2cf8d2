// CF_TEXT as the program holds it and as the host wants it. The program's
// bytes are UTF-8 where they form valid UTF-8 and Windows-1252 otherwise,
// with CR LF line ends; the host takes and gives UTF-8 with LF.
#pragma once

#include <string>
#include <string_view>

namespace win::clipboard {

std::string ProgramTextToHost(std::string_view program);
std::string HostTextToProgram(std::string_view host);

bool IsValidUtf8(std::string_view bytes);

}  // namespace win::clipboard
