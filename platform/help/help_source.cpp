/*
 * Fetches the text of a help file and makes the names its window goes by. ReadHelpFile asks the
 * program's resources first and falls back to the file system; a failure there comes back as
 * nullopt, with no reason given.
 */
#include "platform/help/help_source.h"

#include <cctype>
#include <fstream>

#include "platform/kernel/kernel.h"
#include "platform/resources/resources.h"

namespace win::help {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> FromResource(const std::string& name) {
    res::ResourceText text;
    if (!res::FindResource("HELP", name.c_str(), &text))
        return std::nullopt;
    return std::string(text.text, text.length);
}

std::string PathOf(std::string_view name) {
    if (name.find('/') != std::string_view::npos)
        return std::string(name);
    char directory[1024] = {};
    const UINT length = GetWindowsDirectory(directory, sizeof directory);
    // A length as large as the buffer means that the path did not fit; the empty path returned
    // tells FromFile to give up.
    if (length == 0 || length >= sizeof directory)
        return {};
    return std::string(directory, length) + "/" + std::string(name);
}

std::optional<std::string> FromFile(std::string_view name) {
    const std::string path = PathOf(name);
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    // The last, short chunk makes read fail but still has a byte count, so it is appended too.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so a huge file is given up soon after the limit.
        if (bytes.size() > kMaxHelpFileBytes)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

std::string_view BaseName(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

std::optional<std::string> ReadHelpFile(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    if (auto text = FromResource(std::string(name)))
        return text;
    if (auto text = FromResource(Lower(name)))
        return text;
    return FromFile(name);
}

std::string HelpFileKey(std::string_view name) {
    return Lower(name);
}

std::string ProgramNameOf(std::string_view name) {
    std::string_view base = BaseName(name);
    // Cuts at the first dot: "a.b.hlp" gives "A", while ".hlp" leaves nothing and gives "Program".
    base = base.substr(0, base.find('.'));
    std::string out = Lower(base);
    if (out.empty())
        return "Program";
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace win::help
