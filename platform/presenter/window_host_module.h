// The SDL2 window host lives in a module of its own, loaded only when a
// window is to be shown: a headless run never maps SDL2 and the X11, Wayland
// and audio libraries it brings. The module's symbols resolve against the
// program's (it is built with exported symbols), so the layer stays one copy.
#pragma once

#include <memory>
#include <string>

#include "platform/presenter/paced_host.h"

namespace win::presenter {

// The module's file name, beside the program or in its library directory.
inline constexpr const char* kWindowHostModule = "tunnelix-sdl2.so";
// The one function the module exports: a new host, or nullptr with the
// reason in *error.
inline constexpr const char* kOpenWindowHostSymbol = "tunnelix_open_window_host";
using OpenWindowHostFunction = PacedHost* (*)(const char* title, std::string* error);

// Loads the module (once) and opens a window; nullptr with the reason in
// *error when the module or the window cannot be had.
std::unique_ptr<PacedHost> OpenWindowHostModule(const char* title, std::string* error);

}  // namespace win::presenter
