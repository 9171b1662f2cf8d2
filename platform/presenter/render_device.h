// Whether the machine has a GPU that SDL2's OpenGL renderer could use. Without
// one (a virtual machine, Xvfb, a server) OpenGL runs in software: starting
// it costs a fifth of a second and some 90 MiB, more than SDL2's own
// software renderer needs for the whole life of the window.
#pragma once

namespace win::presenter {

// A DRM render node (renderD*) in directory.
bool HasRenderDevice(const char* directory = "/dev/dri");

}  // namespace win::presenter
