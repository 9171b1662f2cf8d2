#include "platform/presenter/window_host_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace win::presenter {

namespace {

// Beside the program in the build tree; in the library directory once
// installed. A full path, so no search path (nor the working directory)
// can supply another file.
void* LoadModule(std::string* error) {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        *error = "cannot find the program's own directory: " + failed.message();
        return nullptr;
    }
    const std::filesystem::path places[] = {
        program.parent_path() / kWindowHostModule,
        program.parent_path() / TUNNELIX_INSTALLED_MODULE_DIR / kWindowHostModule,
    };
    for (const std::filesystem::path& place : places) {
        if (std::filesystem::exists(place, failed)) {
            if (void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                return module;
            }
            const char* reason = dlerror();
            *error = reason != nullptr ? reason : place.string();
            return nullptr;
        }
    }
    *error = "no " + places[1].lexically_normal().string();
    return nullptr;
}

// Loaded once, and kept for the life of the process: the host it made runs
// its code until exit.
OpenWindowHostFunction LoadOpenFunction(std::string* error) {
    static std::string failure;
    static void* const module = LoadModule(&failure);
    if (module == nullptr) {
        *error = failure;
        return nullptr;
    }
    void* symbol = dlsym(module, kOpenWindowHostSymbol);
    if (symbol == nullptr) {
        *error = std::string(kWindowHostModule) + " has no " + kOpenWindowHostSymbol;
        return nullptr;
    }
    return reinterpret_cast<OpenWindowHostFunction>(symbol);
}

}  // namespace

std::unique_ptr<PacedHost> OpenWindowHostModule(const char* title, std::string* error) {
    const OpenWindowHostFunction open = LoadOpenFunction(error);
    if (open == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<PacedHost>(open(title, error));
}

}  // namespace win::presenter
