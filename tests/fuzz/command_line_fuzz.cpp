// Arbitrary program arguments through the command-line text and the
// start-up options. Arguments are made of option words (-N, -H, -P, -S, -T
// in either case, or an unknown letter) and plain words; every option that
// has a value must land in its field, cut to the field, the last one of each
// letter winning, and nothing else may change.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/entry/command_line.h"
#include "shell/command_line.h"
#include "shell/settings.h"
#include "tests/fuzz/require.h"

namespace {

struct Expected {
    std::string description = "Empty";
    std::string address;
    std::string selector;
    int port = 70;
    char type = '1';
};

std::string Without(std::string text, std::string_view unwanted) {
    std::erase_if(text, [&](char c) { return unwanted.find(c) != std::string_view::npos; });
    return text;
}

// A sign and the digits after it, as a C runtime reads a number, held at
// the int range.
int PortOf(const std::string& value) {
    const std::string text = value.substr(0, 13);
    std::size_t i = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    long long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number * 10 + (text[i] - '0');
    if (!text.empty() && text[0] == '-')
        number = -number;
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, number)));
}

void Expect(char letter, const std::string& value, Expected* expected) {
    switch (letter) {
        case 'N':
            expected->description = value.substr(0, 127);
            break;
        case 'H':
            expected->address = value.substr(0, 79);
            break;
        case 'S':
            expected->selector = value.substr(0, 511);
            break;
        case 'P':
            expected->port = PortOf(value);
            break;
    }
}

void CheckFieldsFit() {
    Require(Settings.CurrentDescription.size() < decltype(Settings.CurrentDescription)::kCapacity);
    Require(Settings.CurrentAddress.size() < decltype(Settings.CurrentAddress)::kCapacity);
    Require(Settings.CurrentSelector.size() < decltype(Settings.CurrentSelector)::kCapacity);
    Require(Settings.Connect == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input as one raw line first: no model, only the bounds.
    const std::string raw(reinterpret_cast<const char*>(data), size);
    ReadCommandLine(raw.c_str());
    CheckFieldsFit();

    FuzzedDataProvider input(data, size);
    std::vector<std::string> arguments = {"tunnelix"};
    Expected expected;
    while (input.remaining_bytes() > 0) {
        const std::uint8_t kind = input.ConsumeIntegral<std::uint8_t>();
        std::string word = Without(input.ConsumeRandomLengthString(700), std::string(" \t\0", 3));
        if (kind % 4 == 0) {
            // A plain word; a '-' inside one would start an option.
            word = Without(word, "-");
            if (!word.empty())
                arguments.push_back(word);
            continue;
        }
        static constexpr char kLetters[] = "NHPSTnhpstXq";
        const char letter = kLetters[(kind / 4) % (sizeof kLetters - 1)];
        const char option = static_cast<char>(letter & ~0x20);
        const bool known = std::string_view("NHPST").find(option) != std::string_view::npos;
        if (!known)
            word = Without(word, "-");
        arguments.push_back(std::string("-") + letter + word);
        if (known && !word.empty())
            Expect(option, word.substr(0, 511), &expected);
        // The type is the value's last character, however long the value.
        if (option == 'T' && !word.empty())
            expected.type = word.back();
    }

    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    const std::string text =
        win::entry::CommandLineText(static_cast<int>(argv.size()), argv.data());
    ReadCommandLine(text.c_str());
    CheckFieldsFit();
    Require(Settings.CurrentDescription.view() == expected.description);
    Require(Settings.CurrentAddress.view() == expected.address);
    Require(Settings.CurrentSelector.view() == expected.selector);
    Require(Settings.CurrentPort == expected.port);
    Require(Settings.CurrentType == expected.type);
    return 0;
}
