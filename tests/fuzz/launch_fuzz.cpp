// A server's host, selector and display string (and a file name made from
// the display string, or the host standing in for one) through an
// application command, the parameter split and ShellExecute's launch plan.
// No argument that a server value produced may start with '-', and no value
// may become two arguments.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gopher/gopher_item.h"
#include "gopher/launch_command.h"
#include "gopher/local_file_name.h"
#include "platform/shellexec/launch_plan.h"
#include "platform/shellexec/parameter_split.h"
#include "tests/fuzz/require.h"

namespace {

// Built-in and plausible user commands: accessories with stand-ins, and
// programs run as given.
constexpr std::array<std::string_view, 12> kCommands = {
    "notepad.exe",
    "lview31.exe",
    "wtnvt.exe -t vt100 %1",
    "wtnvt.exe -t vt100 %1 %2",
    "telnet %1 %2",
    "notepad.exe %3",
    "echo %1 %2 %3 %4",
    "echo -n %4 -e %3",
    "cat -- %1",
    "echo",
    "echo -v",
    "soundrec.exe -play %4",
};

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The record keeps the port in 16 signed bits; the number is the unsigned one, 23 for 0.
std::string PortText(std::int16_t port) {
    const auto number = static_cast<std::uint16_t>(port);
    return std::to_string(number != 0 ? number : 23);
}

struct Argument {
    std::string text;
    bool fromServer = false;
};

// A value is one argument, exactly as it was; an empty one is none.
void AddValue(std::string_view value, std::vector<Argument>* arguments) {
    if (!value.empty())
        arguments->push_back({std::string(value), true});
}

// The arguments the split must give, each marked with where it came from.
std::vector<Argument> ExpectedArguments(std::string_view command, const GopherItem& item,
                                        std::string_view fileName) {
    std::vector<std::string> words = Words(command);
    words.erase(words.begin());
    std::vector<Argument> arguments;
    const bool isTemplate = command.find('%') != std::string_view::npos;
    for (const std::string& word : words) {
        if (word == "%1")
            AddValue(item.host().view(), &arguments);
        else if (word == "%2")
            arguments.push_back({PortText(item.port), false});
        else if (word == "%3")
            AddValue(item.selector().view(), &arguments);
        else if (word == "%4")
            AddValue(item.display().view(), &arguments);
        else
            arguments.push_back({word, false});
    }
    if (!isTemplate)
        AddValue(fileName, &arguments);
    return arguments;
}

std::string Value(FuzzedDataProvider& input, std::size_t capacity) {
    std::string value = input.ConsumeRandomLengthString(capacity - 1);
    // The parameters reach ShellExecute as a C string.
    std::erase(value, '\0');
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Stand-ins that every machine has, so the plan does not depend on what is installed.
    setenv("TUNNELIX_OPEN_COMMAND", "true", 1);
    setenv("TUNNELIX_TERMINAL_COMMAND", "true", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string_view command =
        kCommands[input.ConsumeIntegralInRange<std::size_t>(0, kCommands.size() - 1)];
    const bool hostAsFile = input.ConsumeBool();
    GopherItem item;
    item.port = input.ConsumeIntegral<std::int16_t>();
    const std::string host = Value(input, GopherItem::kHostCapacity);
    const std::string selector = Value(input, GopherItem::kSelectorCapacity);
    const std::string display = Value(input, GopherItem::kDisplayCapacity);
    if (!item.setStrings(display, selector, host))
        return 0;
    const std::string fileName =
        hostAsFile
            ? host
            : DownloadPath("/home/user/Downloads", BaseName(display), ExtensionHint(display));

    const LaunchCommand launch = BuildLaunchCommand(command, item, fileName);
    // Refused: nothing is started, so no argument reaches a program.
    if (launch.serverOption)
        return 0;
    const std::vector<std::string> split = win::shellexec::SplitParameters(launch.parameters);
    const std::vector<Argument> expected = ExpectedArguments(command, item, fileName);
    Require(split.size() == expected.size());
    // What the launch plan may add of its own, and what the command itself says.
    std::vector<std::string> trusted = {"-e", "--"};
    for (std::size_t i = 0; i < split.size(); ++i) {
        Require(split[i] == expected[i].text);
        if (!expected[i].fromServer)
            trusted.push_back(split[i]);
    }

    const win::shellexec::LaunchPlan plan =
        win::shellexec::PlanLaunch(launch.program, launch.parameters, "");
    // A program run as given gets the split as it stands, so each argument's
    // origin is known; the stand-ins choose among the arguments.
    const bool asGiven = plan.argv.size() == split.size() + 1 &&
                         std::equal(split.begin(), split.end(), plan.argv.begin() + 1);
    for (std::size_t i = 1; i < plan.argv.size(); ++i) {
        if (!plan.argv[i].starts_with('-'))
            continue;
        if (asGiven)
            Require(!expected[i - 1].fromServer);
        else
            Require(std::find(trusted.begin(), trusted.end(), plan.argv[i]) != trusted.end());
    }
    return 0;
}
