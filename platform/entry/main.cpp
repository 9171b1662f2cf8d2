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
    std::string commandLine = entry::CommandLineText(argc, argv);

    presenter::HostChoice choice = presenter::CreateHost(
        presenter::ChooseHostKind(presenter::ReadHostEnvironment()), "Tunnelix");
    if (!choice.host) {
        std::fprintf(stderr, "tunnelix: %s\n", choice.warning.c_str());
        return kHostFailed;
    }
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
    }

    int result = WinMain(entry::ProgramInstance(), nullptr, commandLine.data(), SW_SHOWNORMAL);

    if (session && session->finish() > 0 && result == 0) {
        result = kScriptFailed;
    }
    host::SetBackend(nullptr);
    return result;
}
