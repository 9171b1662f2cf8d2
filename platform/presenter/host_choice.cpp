/*
 * Picks a host from environment variables and creates it. ReadHostEnvironment gathers the values,
 * ChooseHostKind turns them into a kind, and CreateHost acts on it, so the choice itself can be
 * run on made-up values.
 */
#include "platform/presenter/host_choice.h"

#include <cstdlib>
#include <cstring>

#include "platform/presenter/headless_host.h"

namespace win::presenter {

namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

bool Equals(const char* value, const char* expected) {
    return value != nullptr && std::strcmp(value, expected) == 0;
}

}  // namespace

HostEnvironment ReadHostEnvironment() {
    // These pointers lead into the process environment, not to copies, so changing the variables
    // later may invalidate them.
    return {std::getenv("TUNNELIX_HEADLESS"), std::getenv("TUNNELIX_HOST"), std::getenv("DISPLAY"),
            std::getenv("WAYLAND_DISPLAY")};
}

bool HeadlessAskedFor(const HostEnvironment& env) {
    if (Equals(env.host, "headless")) {
        return true;
    }
    // An explicit "sdl2" outranks the headless variable, for which empty and "0" both mean no.
    return !Equals(env.host, "sdl2") && IsSet(env.headless) && !Equals(env.headless, "0");
}

HostKind ChooseHostKind(const HostEnvironment& env) {
    if (Equals(env.host, "sdl2")) {
        return HostKind::Sdl;
    }
    if (HeadlessAskedFor(env)) {
        return HostKind::Headless;
    }
    if (IsSet(env.display) || IsSet(env.wayland)) {
        return HostKind::SdlOrHeadless;
    }
    return HostKind::Headless;
}

HostChoice CreateHost(HostKind kind, const char* title, WindowOpener openWindow) {
    HostChoice choice;
    if (kind != HostKind::Headless) {
        std::string error;
        choice.host = openWindow(title, &error);
        if (choice.host) {
            choice.name = "sdl2";
            return choice;
        }
        choice.warning = "cannot open a window: " + error;
        // Insisting on the window returns a null host with the warning; SdlOrHeadless goes on and
        // keeps the warning beside the headless host.
        if (kind == HostKind::Sdl) {
            return choice;
        }
    }
    choice.host = std::make_unique<HeadlessHost>();
    choice.name = "headless";
    return choice;
}

}  // namespace win::presenter
