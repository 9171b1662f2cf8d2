#include "gopher/program_label.h"

std::string ProgramLabel(std::string_view command) {
    // The first word is the program; later words may hold paths of their own.
    std::string_view program = command.substr(0, command.find(' '));
    const std::size_t separator = program.find_last_of("/\\");
    if (separator != std::string_view::npos)
        program.remove_prefix(separator + 1);
    return std::string(program.substr(0, program.find('.')));
}
