/*
 * Creates a host and installs it as the backend, starts a script session on it if one is
 * configured, runs WinMain and merges the script's outcome into the exit code. The backend is a
 * bare pointer into choice, so it is set before WinMain runs and cleared before choice is
 * destroyed.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "platform/automation/script_session.h"
#include "platform/entry/command_line.h"
#include "platform/entry/entry.h"
#include "platform/presenter/host_choice.h"
#include "platform/user/styles.h"

namespace win::entry {

HINSTANCE ProgramInstance() {
    // Only the address matters: it is non-null and stays the same for the whole run.
    static char instance;
    return reinterpret_cast<HINSTANCE>(&instance);
}

}  // namespace win::entry

namespace {

constexpr int kHostFailed = 1;
constexpr int kScriptInvalid = 2;
constexpr int kScriptFailed = 1;

}  // namespace

int main(int argc, char** argv) {
    using namespace win;
    // Kept in a named, non-const string because WinMain takes a writable pointer into it.
    std::string commandLine = entry::CommandLineText(argc, argv);

    const presenter::HostEnvironment environment = presenter::ReadHostEnvironment();
    const presenter::HostKind kind = presenter::ChooseHostKind(environment);
    presenter::HostChoice choice = presenter::CreateHost(kind, "Tunnelix");
    if (!choice.host) {
        std::fprintf(stderr, "tunnelix: %s\n", choice.warning.c_str());
        return kHostFailed;
    }
    // A host together with a warning is not fatal: the program reports it and goes on.
    if (!choice.warning.empty()) {
        std::fprintf(stderr, "tunnelix: %s; running without a window\n", choice.warning.c_str());
    }
    host::SetBackend(choice.host.get());

    std::string scriptError;
    auto session = automation::ScriptSession::FromEnvironment(*choice.host, &scriptError);
    if (!scriptError.empty()) {
        std::fprintf(stderr, "%s\n", scriptError.c_str());
        host::SetBackend(nullptr);
        return kScriptInvalid;
    }
    if (session) {
        session->start();
    } else if (kind == presenter::HostKind::Headless && !presenter::HeadlessAskedFor(environment)) {
        // Started from a terminal without a display, it would look hung.
        std::fprintf(stderr,
                     "tunnelix: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "running without a window until SIGINT or SIGTERM\n");
    }

    int result = WinMain(entry::ProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);

    // finish() runs whenever there is a session, but its failures change only a zero result;
    // WinMain's own non-zero code wins.
    if (session && session->finish() > 0 && result == 0) {
        result = kScriptFailed;
    }
    host::SetBackend(nullptr);
    return result;
}
