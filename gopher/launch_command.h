// Turns an association's application command into the program to start and
// its parameter string, filling the placeholders from the item.
#pragma once

#include <string>
#include <string_view>

#include "gopher/gopher_item.h"

struct LaunchCommand {
    std::string program;
    std::string parameters;
    // Some argument begins with a '-' that a server sent, or the file name
    // does (the host stands in for one at the terminal hand-off): the program would
    // take it for one of its options, so it must not be started.
    bool serverOption = false;
};

// Without '%' the file name is the parameter, after any words the command
// itself carries. With '%' the words after the program are a template: %1
// host, %2 port (as unsigned, 23 when 0), %3 selector, %4 display string; text
// after the last placeholder is dropped. A value from the server, or a file
// name, that holds blanks or quotes or ends in a backslash becomes one
// argument in double quotes, its quotes escaped: the split gives it back unchanged.
LaunchCommand BuildLaunchCommand(std::string_view command, const GopherItem& item,
                                 std::string_view fileName);

// value as one argument of a parameter string split the way ShellExecute
// splits it; an empty value is no argument.
std::string AsOneArgument(std::string_view value);
