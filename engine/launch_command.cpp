/*
 * Splits an association's command at its first blank into program and parameters. Without a '%' in
 * the command the file name becomes the last argument; with one, ExpandTemplate builds the
 * parameters from the item's fields instead.
 */
#include "engine/launch_command.h"

namespace {

constexpr int kTelnetPort = 23;

std::string PlaceholderValue(char digit, const GopherItem& item) {
    switch (digit) {
        case '1':
            return AsOneArgument(item.host().view());
        case '2':
            // Port 70 gives "70"; an item with port 0 gets telnet's 23.
            return std::to_string(item.port > 0 ? item.port : kTelnetPort);
        case '3':
            return AsOneArgument(item.selector().view());
        case '4':
            return AsOneArgument(item.display().view());
        default:
            return {};
    }
}

// " " and the template's text before its first '%', then each placeholder's
// value and the text up to the next '%'.
std::string ExpandTemplate(std::string_view text, const GopherItem& item) {
    std::string parameters = " ";
    std::size_t percent = text.find('%');
    parameters.append(text.substr(0, percent));
    // With host "h" and port 70, "%1 %2" becomes " h 70": the value for '1', the blank before the
    // next '%', then the value for '2'. A '%' that ends the text has no digit after it and stops
    // the loop.
    while (percent != std::string_view::npos && percent + 1 < text.size()) {
        parameters += PlaceholderValue(text[percent + 1], item);
        // The search starts behind the digit, so in "%%" the second '%' counts as an unknown digit
        // and yields nothing.
        const std::size_t next = text.find('%', percent + 2);
        if (next == std::string_view::npos)
            break;
        parameters.append(text.substr(percent + 2, next - percent - 2));
        percent = next;
    }
    return parameters;
}

}  // namespace

std::string AsOneArgument(std::string_view value) {
    // A value without blanks, TABs or quotes goes through unchanged. In others the inner quotes
    // are dropped, as they would end the quoting early: a "b" becomes "a b".
    if (value.find_first_of(" \t\"") == std::string_view::npos)
        return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        if (c != '"')
            quoted += c;
    }
    quoted += '"';
    return quoted;
}

LaunchCommand BuildLaunchCommand(std::string_view command, const GopherItem& item,
                                 std::string_view fileName) {
    const std::size_t blank = command.find(' ');
    LaunchCommand launch;
    // A placeholder never reaches the program's name: only the template.
    launch.program = std::string(command.substr(0, blank));
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : command.substr(blank + 1);
    if (command.find('%') == std::string_view::npos) {
        launch.parameters = rest.empty() ? std::string() : std::string(rest) + " ";
        launch.parameters += AsOneArgument(fileName);
    } else {
        launch.parameters = ExpandTemplate(rest, item);
    }
    return launch;
}
