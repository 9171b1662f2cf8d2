#include "gopher/launch_command.h"

#include <cstdint>
#include <utility>

namespace {

constexpr int kTelnetPort = 23;

// The parameter string as it is built, split the way ShellExecute splits it
// (blanks and tabs outside double quotes; \" a literal quote, backslashes
// otherwise literal), to see which character begins each argument.
class ParameterBuilder {
  public:
    void append(std::string_view part, bool fromServer) {
        for (char c : part) {
            text_ += c;
            if (c == '\\') {
                // Whatever the backslashes give, the argument begins with a
                // backslash or a literal quote, never with a '-'.
                ++backslashes_;
                inArgument_ = true;
                continue;
            }
            if (c == '"') {
                if (backslashes_ % 2 == 0)
                    inQuotes_ = !inQuotes_;
            } else if (!inQuotes_ && (c == ' ' || c == '\t')) {
                inArgument_ = false;
            } else {
                if (!inArgument_ && fromServer && c == '-')
                    serverOption_ = true;
                inArgument_ = true;
            }
            backslashes_ = 0;
        }
    }
    LaunchCommand finish(std::string program) {
        return LaunchCommand{std::move(program), std::move(text_), serverOption_};
    }

  private:
    std::string text_;
    bool inQuotes_ = false;
    bool inArgument_ = false;
    bool serverOption_ = false;
    std::size_t backslashes_ = 0;
};

// The record keeps the port in 16 signed bits; the number is the unsigned one.
std::string PortText(const GopherItem& item) {
    const auto port = static_cast<std::uint16_t>(item.port);
    return std::to_string(port != 0 ? port : kTelnetPort);
}

std::string PlaceholderValue(char digit, const GopherItem& item) {
    switch (digit) {
        case '1':
            return AsOneArgument(item.host().view());
        case '2':
            return PortText(item);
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
void ExpandTemplate(std::string_view text, const GopherItem& item, ParameterBuilder& parameters) {
    parameters.append(" ", false);
    std::size_t percent = text.find('%');
    parameters.append(text.substr(0, percent), false);
    while (percent != std::string_view::npos && percent + 1 < text.size()) {
        parameters.append(PlaceholderValue(text[percent + 1], item), true);
        const std::size_t next = text.find('%', percent + 2);
        if (next == std::string_view::npos)
            break;
        parameters.append(text.substr(percent + 2, next - percent - 2), false);
        percent = next;
    }
}

}  // namespace

std::string AsOneArgument(std::string_view value) {
    const bool plain =
        value.find_first_of(" \t\"") == std::string_view::npos && !value.ends_with('\\');
    if (plain)
        return std::string(value);
    // Backslashes before a quote, the value's own or the closing one, are
    // doubled so that they stay backslashes; each quote inside is escaped.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : value) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

LaunchCommand BuildLaunchCommand(std::string_view command, const GopherItem& item,
                                 std::string_view fileName) {
    const std::size_t blank = command.find(' ');
    // A placeholder never reaches the program's name: only the template.
    std::string program(command.substr(0, blank));
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : command.substr(blank + 1);
    ParameterBuilder parameters;
    if (command.find('%') == std::string_view::npos) {
        if (!rest.empty()) {
            parameters.append(rest, false);
            parameters.append(" ", false);
        }
        // The terminal hand-off passes the server's host as the file name.
        parameters.append(AsOneArgument(fileName), true);
    } else {
        ExpandTemplate(rest, item, parameters);
    }
    return parameters.finish(std::move(program));
}
