/*
 * Decides what to start for a program name and its parameters, without starting anything.
 * PlanLaunch tries the cases in a fixed order: a URL, a document accessory, a terminal accessory,
 * then the program as given, which may still turn out to be a document. Each case ends in a plan
 * with either a command line or an error code. Relative names are checked against the directory
 * but stay relative in the command line, so the plan must be started in that same directory.
 */
#include "platform/shellexec/launch_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/shellexec/parameter_split.h"
#include "platform/shellexec/program_search.h"
#include "platform/shellexec/shellapi.h"

namespace win::shellexec {

namespace {

// The original platform's viewers and editors: the desktop's opener takes their place.
constexpr std::array<std::string_view, 9> kDocumentPrograms = {
    "notepad", "write", "wincode", "lview31", "soundrec", "dmwf", "player", "mplayer", "pbrush"};
constexpr std::array<std::string_view, 2> kTerminalPrograms = {"wtnvt", "telnet"};
constexpr std::string_view kTelnetPort = "23";

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view LastComponent(std::string_view name) {
    const std::size_t cut = name.find_last_of("\\/");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

bool HasExeSuffix(std::string_view name) {
    // A bare ".exe" does not count, so removing the suffix never leaves an empty name.
    return name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".exe";
}

std::string_view WithoutExe(std::string_view name) {
    return HasExeSuffix(name) ? name.substr(0, name.size() - 4) : name;
}

bool Contains(auto& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A variable set to the empty string counts as unset.
std::string StandInProgram(const char* variable, std::string_view fallback) {
    const char* chosen = std::getenv(variable);
    return chosen && chosen[0] ? std::string(chosen) : std::string(fallback);
}

LaunchPlan Failure(UINT error) {
    LaunchPlan plan;
    plan.error = error;
    return plan;
}

std::string InDirectory(const std::string& directory, const std::string& name) {
    if (directory.empty() || name.starts_with('/'))
        return name;
    return directory + "/" + name;
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

LaunchPlan OpenWithDesktop(std::string target) {
    if (target.empty())
        return Failure(SE_ERR_FNF);
    // A name the opener could read as one of its options.
    if (target.starts_with('-'))
        target = "./" + target;
    // Looked up now so that a missing opener is reported as SE_ERR_NOASSOC and not as a file that
    // was not found.
    const std::string opener = StandInProgram("TUNNELIX_OPEN_COMMAND", "xdg-open");
    if (FindProgram(opener).empty())
        return Failure(SE_ERR_NOASSOC);
    return LaunchPlan{{opener, std::move(target)}, 0};
}

// The file comes last on the accessories' command lines; a path with blanks
// that arrived unquoted is still one file.
LaunchPlan OpenDocument(const std::vector<std::string>& arguments, std::string_view parameters,
                        const std::string& directory) {
    // The whole string is tried first as one existing file, so my notes.txt without quotes stays
    // one target. Otherwise the last argument is taken: /p notes.txt opens notes.txt. Without
    // parameters the empty target gives SE_ERR_FNF.
    const std::string whole = Trimmed(parameters);
    if (!whole.empty() && Exists(InDirectory(directory, whole)))
        return OpenWithDesktop(whole);
    return OpenWithDesktop(arguments.empty() ? std::string() : arguments.back());
}

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The variable's program comes first, then x-terminal-emulator if it is found, then xterm. The
// result may itself be missing, so OpenTerminal looks it up again.
std::string TerminalProgram() {
    const std::string chosen = StandInProgram("TUNNELIX_TERMINAL_COMMAND", "");
    if (!chosen.empty())
        return chosen;
    return FindProgram("x-terminal-emulator").empty() ? "xterm" : "x-terminal-emulator";
}

LaunchPlan OpenTerminal(const std::vector<std::string>& arguments) {
    const std::string terminal = TerminalProgram();
    if (FindProgram(terminal).empty())
        return Failure(SE_ERR_FNF);
    LaunchPlan plan{{terminal, "-e", "telnet"}, 0};
    // For "-t vt100 host 2323", -t skips itself and vt100, host is the first plain argument, and
    // the command line ends in telnet -- host 2323. Arguments after that are dropped.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with('-')) {
            // "-t vt100": a one-letter option and its value.
            if (argument.size() == 2)
                ++i;
            continue;
        }
        plan.argv.push_back("--");
        plan.argv.push_back(argument);
        // telnet's own port goes without saying.
        if (i + 1 < arguments.size() && IsNumber(arguments[i + 1]) &&
            arguments[i + 1] != kTelnetPort)
            plan.argv.push_back(arguments[i + 1]);
        break;
    }
    return plan;
}

LaunchPlan RunProgram(std::string program, std::vector<std::string> arguments,
                      const std::string& directory) {
    // c:\tools\x.exe becomes x.exe, which is then searched for on PATH; a name that contains '/'
    // keeps its backslashes.
    if (program.find('\\') != std::string::npos && program.find('/') == std::string::npos)
        program = std::string(LastComponent(program));
    const bool isPath = program.find('/') != std::string::npos;
    // A path is checked inside directory, but argv keeps it as given, because the child changes to
    // that directory before the program runs.
    if (isPath ? IsExecutableFile(InDirectory(directory, program))
               : !FindProgram(program).empty()) {
        arguments.insert(arguments.begin(), program);
        return LaunchPlan{std::move(arguments), 0};
    }
    // The full name was tried above, so tool.exe becomes tool only when tool.exe is not on PATH
    // and tool is.
    if (!isPath && HasExeSuffix(program) && !FindProgram(WithoutExe(program)).empty()) {
        arguments.insert(arguments.begin(), std::string(WithoutExe(program)));
        return LaunchPlan{std::move(arguments), 0};
    }
    // A program beside us but not on PATH does not run, as posix_spawnp
    // would not run it; any other file there is a document.
    const std::string local = InDirectory(directory, program);
    struct stat st;
    // IsExecutableFile accepts only regular files, so a directory gets past this test and is
    // answered with SE_ERR_ACCESSDENIED below. A document is opened without the arguments.
    if (stat(local.c_str(), &st) != 0 || IsExecutableFile(local))
        return Failure(SE_ERR_FNF);
    return S_ISDIR(st.st_mode) ? Failure(SE_ERR_ACCESSDENIED) : OpenWithDesktop(program);
}

// "scheme:..." with a scheme of two or more characters, so that a drive
// letter ("c:\tools") is no scheme.
bool IsUrl(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos || colon < 2 ||
        !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    // Rejects names such as dir/a:b, where a character that no scheme may hold comes before the
    // colon.
    return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

LaunchPlan PlanLaunch(std::string_view file, std::string_view parameters,
                      const std::string& directory) {
    const std::string program = Trimmed(file);
    if (program.empty())
        return Failure(SE_ERR_FNF);
    if (IsUrl(program))
        return OpenWithDesktop(program);
    std::vector<std::string> arguments = SplitParameters(parameters);
    // C:\TOOLS\NOTEPAD.EXE gives notepad. The accessory names are matched before any PATH search,
    // so they win over an installed program of the same name.
    const std::string stem = Lower(WithoutExe(LastComponent(program)));
    if (Contains(kDocumentPrograms, stem))
        return OpenDocument(arguments, parameters, directory);
    if (Contains(kTerminalPrograms, stem))
        return OpenTerminal(arguments);
    return RunProgram(program, std::move(arguments), directory);
}

}  // namespace win::shellexec
