// Which host shows the program: the SDL2 window when there is a display,
// the headless host otherwise or when TUNNELIX_HEADLESS=1.
// TUNNELIX_HOST=sdl2 or =headless insists on one (a failure to open the
// window is then an error instead of a fallback).
#pragma once

#include <memory>
#include <string>

#include "platform/presenter/paced_host.h"
#include "platform/presenter/window_host_module.h"

namespace win::presenter {

enum class HostKind { Headless, Sdl, SdlOrHeadless };

struct HostEnvironment {
    const char* headless = nullptr;  // TUNNELIX_HEADLESS
    const char* host = nullptr;      // TUNNELIX_HOST
    const char* display = nullptr;   // DISPLAY
    const char* wayland = nullptr;   // WAYLAND_DISPLAY
};

HostEnvironment ReadHostEnvironment();

// SdlOrHeadless: try the window, fall back to headless.
HostKind ChooseHostKind(const HostEnvironment& env);

// Headless because the user asked for it, not for want of a display.
bool HeadlessAskedFor(const HostEnvironment& env);

struct HostChoice {
    std::unique_ptr<PacedHost> host;  // null when the insisted-on host failed
    const char* name = "";            // "sdl2" or "headless"
    std::string warning;              // why the window could not be used, if it could not
};

// How a window is opened: by default through the window host module; a test
// or benchmark linked with the SDL2 host may open it directly.
using WindowOpener = std::unique_ptr<PacedHost> (*)(const char* title, std::string* error);

HostChoice CreateHost(HostKind kind, const char* title,
                      WindowOpener openWindow = OpenWindowHostModule);

}  // namespace win::presenter
