// The window host module's entry point (see window_host_module.h).
#include <type_traits>

#include "platform/presenter/sdl_presenter.h"
#include "platform/presenter/window_host_module.h"

extern "C" __attribute__((visibility("default"))) win::presenter::PacedHost*
tunnelix_open_window_host(const char* title, std::string* error) {
    // Stops the build if this signature drifts from the type the loader casts the symbol to, which
    // dlsym cannot check.
    static_assert(std::is_same_v<decltype(&tunnelix_open_window_host),
                                 win::presenter::OpenWindowHostFunction>);
    // The caller takes over ownership through the raw pointer.
    return win::presenter::SdlPresenter::Open(title, error).release();
}
